"""The game's id enumerations as data: an enumeration of named groups of entries, each group with the
range its values must lie in, written as and read back from our C++ headers. A named group is a foldable
region of the enumeration's body:

    enum class StringId : std::int32_t {
        // region Buildings (2000 - 2999)
        Farm = 2000,
        // endregion
    };

Also the checks a designer's entry must pass: a name that is an identifier as it stands, and a value inside
its group's range.
"""

import re
from dataclasses import dataclass, field

NO_VALUE = -1
INT_MAX = 2147483647


@dataclass
class EnumEntry:
    Name: str
    Value: int = NO_VALUE
    MinValue: int = 0
    MaxValue: int = INT_MAX

    @staticmethod
    def ConvertToValidIdentifier(name):
        """An underscore first when the first character is no letter; letters and digits are kept (upper-cased
        after whitespace), whitespace is dropped, everything else becomes an underscore."""
        out = []
        if name and not name[0].isalpha():
            out.append("_")
        upper_next = False
        for c in name:
            if c.isspace():
                upper_next = True
                continue
            if c.isalnum() and c.isascii():
                out.append(c.upper() if upper_next else c)
            else:
                out.append("_")
            upper_next = False
        return "".join(out)

    @staticmethod
    def ValidateName(value):
        """False for a blank name; otherwise whether the name already is a valid identifier."""
        if value is None or not value.strip():
            return False
        return EnumEntry.ConvertToValidIdentifier(value) == value

    def ValidateValue(self, value):
        return self.MinValue <= value <= self.MaxValue


@dataclass
class EnumGroup:
    Name: str = None  # None for the unnamed group
    MinValue: int = 0
    MaxValue: int = INT_MAX
    UseRange: bool = True
    Entries: list = field(default_factory=list)

    def MinMaxChanged(self):
        """The group's range becomes every entry's range; without UseRange, the whole range."""
        for entry in self.Entries:
            entry.MinValue, entry.MaxValue = (self.MinValue, self.MaxValue) if self.UseRange else (0, INT_MAX)

    def HasDefaultRange(self):
        return self.MinValue == 0 and self.MaxValue == INT_MAX


@dataclass
class EnumInfo:
    Name: str
    Namespace: str  # C++ form, Tremvoll::Kestrune::...
    Groups: list = field(default_factory=list)

    def Members(self):
        return [entry for group in self.Groups for entry in group.Entries]

    def Problems(self):
        """What a designer must fix: invalid names, values outside their group's range, repeats."""
        problems = []
        seen_names, seen_values = set(), set()
        for group in self.Groups:
            for entry in group.Entries:
                if not EnumEntry.ValidateName(entry.Name):
                    problems.append(f"{self.Name}: '{entry.Name}' is no valid name "
                                    f"(as one: {EnumEntry.ConvertToValidIdentifier(entry.Name)})")
                if group.UseRange and entry.Value != NO_VALUE and not (group.MinValue <= entry.Value <= group.MaxValue):
                    problems.append(f"{self.Name}: {entry.Name} = {entry.Value} lies outside "
                                    f"{group.Name} ({group.MinValue} - {group.MaxValue})")
                if entry.Name in seen_names:
                    problems.append(f"{self.Name}: {entry.Name} repeats")
                if entry.Value != NO_VALUE and entry.Value in seen_values:
                    problems.append(f"{self.Name}: the value {entry.Value} repeats")
                seen_names.add(entry.Name)
                if entry.Value != NO_VALUE:
                    seen_values.add(entry.Value)
        return problems


def region_header(group):
    if group.HasDefaultRange():
        return group.Name
    return f"{group.Name} ({group.MinValue} - {group.MaxValue})"


def write_body(info):
    """The lines inside the enumeration's braces, groups in order, separated by an empty line."""
    lines = []
    for i, group in enumerate(info.Groups):
        if i:
            lines.append("")
        if group.Name is not None:
            lines.append(f"    // region {region_header(group)}")
        for entry in group.Entries:
            lines.append(f"    {entry.Name}," if entry.Value == NO_VALUE else f"    {entry.Name} = {entry.Value},")
        if group.Name is not None:
            lines.append("    // endregion")
    return lines


NAMESPACE_LINE = re.compile(r"^\s*namespace\s+([A-Za-z_][\w:]*)\s*\{")
ENUM_LINE = re.compile(r"^\s*enum\s+class\s+([A-Za-z_]\w*)")
REGION_LINE = re.compile(r"^\s*//\s*region\s+(.*)$")
ENDREGION_LINE = re.compile(r"^\s*//\s*endregion\b")


def read_enum(text):
    """An enumeration header read back: namespace, name and the groups of the first enumeration."""
    namespace, name = None, None
    groups = []
    group = EnumGroup(UseRange=False)
    inside = False
    for line in text.splitlines():
        if not inside:
            if namespace is None and (m := NAMESPACE_LINE.match(line)):
                namespace = m.group(1)
            elif m := ENUM_LINE.match(line):
                name = m.group(1)
                inside = "{" in line
            elif name and "{" in line:
                inside = True
            continue
        stripped = line.strip()
        if stripped.startswith("}"):
            if group.Entries:
                groups.append(group)
            break
        if m := REGION_LINE.match(line):
            if group.Entries:
                groups.append(group)
            parts = [p.strip() for p in re.split(r"[(\-)]", m.group(1)) if p.strip()]
            group = EnumGroup(Name=parts[0] if parts else "")
            if len(parts) == 3:
                group.MinValue, group.MaxValue = int(parts[1]), int(parts[2])
            else:
                group.UseRange = False
            continue
        if ENDREGION_LINE.match(line):
            groups.append(group)
            group = EnumGroup(UseRange=False)
            continue
        if not stripped or stripped.startswith("//"):
            continue
        entry_text = stripped.replace(",", "")
        if "=" in entry_text:
            entry_name, value = entry_text.split("=", 1)
            group.Entries.append(EnumEntry(entry_name.strip(), int(value.strip())))
        else:
            group.Entries.append(EnumEntry(entry_text.strip()))
    if name is None:
        raise ValueError("no enumeration in the text")
    info = EnumInfo(name, namespace or "", groups)
    for g in info.Groups:
        g.MinMaxChanged()
    return info
