"""The id enumerations' model: identifiers, ranges, and headers written and read back."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "ids"))
from enums import INT_MAX, NO_VALUE, EnumEntry, EnumGroup, EnumInfo, read_enum, write_body  # noqa: E402


def header(info):
    return ("#pragma once\n\nnamespace " + info.Namespace + " {\n\nenum class " + info.Name +
            " : std::int32_t {\n" + "\n".join(write_body(info)) + "\n};\n\n}  // namespace " + info.Namespace + "\n")


class Identifiers(unittest.TestCase):
    def test_conversion_and_validation(self):
        cases = [
            ("my big name", "myBigName", False),
            ("1st", "_1st", False),
            ("a-b", "a_b", False),
            ("Farm", "Farm", True),
            ("_hidden", "__hidden", False),  # the first character is no letter
            ("Ünter", "_nter", False),         # letters outside ASCII are no C++ identifier characters here
            ("", "", False),
            ("   ", "_", False),
        ]
        for name, converted, valid in cases:
            with self.subTest(name=name):
                self.assertEqual(EnumEntry.ConvertToValidIdentifier(name), converted)
                self.assertEqual(EnumEntry.ValidateName(name), valid)

    def test_ranges(self):
        group = EnumGroup("Buildings", 2000, 2999, True, [EnumEntry("Farm", 2000), EnumEntry("Mill", 3000)])
        group.MinMaxChanged()
        self.assertTrue(group.Entries[0].ValidateValue(2999))
        self.assertFalse(group.Entries[1].ValidateValue(3000))
        group.UseRange = False
        group.MinMaxChanged()
        self.assertEqual((group.Entries[1].MinValue, group.Entries[1].MaxValue), (0, INT_MAX))
        info = EnumInfo("TileId", "Tremvoll::Kestrune", [EnumGroup("Buildings", 2000, 2999, True,
                                                                     [EnumEntry("Farm", 2000), EnumEntry("Mill", 3000),
                                                                      EnumEntry("farm field", 2001),
                                                                      EnumEntry("Barn", 2000)])])
        problems = info.Problems()
        self.assertEqual(len(problems), 3, problems)  # out of range, no identifier, a repeated value


class Headers(unittest.TestCase):
    def test_groups_round_trip_with_their_ranges_and_values(self):
        info = EnumInfo("TileId", "Tremvoll::Kestrune::Logic", [
            EnumGroup(None, UseRange=False, Entries=[EnumEntry("None", 0)]),
            EnumGroup("Buildings", 2000, 2999, True, [EnumEntry("Farm", 2000), EnumEntry("Mill")]),
            EnumGroup("Others", Entries=[EnumEntry("Rock", 5)]),
        ])
        for group in info.Groups:
            group.MinMaxChanged()
        text = header(info)
        self.assertIn("    // region Buildings (2000 - 2999)\n", text)
        self.assertIn("    // region Others\n", text)   # the default range is not written
        self.assertIn("    Mill,\n", text)               # no value, no "="
        again = read_enum(text)
        self.assertEqual(again.Name, "TileId")
        self.assertEqual(again.Namespace, "Tremvoll::Kestrune::Logic")
        self.assertEqual(again.Groups[1].MinValue, 2000)
        self.assertEqual(again.Groups[1].MaxValue, 2999)
        self.assertEqual(again.Groups[1].Entries[1].Value, NO_VALUE)
        self.assertFalse(again.Groups[2].UseRange)  # a header without a range reads as no range
        self.assertEqual([e.Name for e in again.Members()], ["None", "Farm", "Mill", "Rock"])

    def test_the_committed_headers_pass_the_checks(self):
        import generate
        self.assertEqual(generate.verify(), [])


if __name__ == "__main__":
    unittest.main()
