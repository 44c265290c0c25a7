// kestrune-data: checks the designer data and prints it as a designer's sheet.
//   kestrune-data check [--assets DIR]    every problem, one a line; exit status 1 when there is one
//   kestrune-data report [--assets DIR]   tile types, research tree and unit types
#include <exception>
#include <iostream>
#include <string>

#include "DataCheck.h"
#include "DataReport.h"
#include "core/services/ResourcesFolder.h"

namespace {

int Usage() {
    std::cerr << "usage: kestrune-data check|report [--assets DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Tremvoll::Kestrune;
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--assets" && i + 1 < argc)
            ResourcesFolder::SetPath(argv[++i]);
        else
            return Usage();
    }
    try {
        if (command == "check") {
            const auto problems = Tools::CheckDesignerData();
            for (const std::string& problem : problems) std::cout << problem << "\n";
            if (!problems.empty()) {
                std::cout << problems.size() << " problem(s) in " << ResourcesFolder::Path().string() << "\n";
                return 1;
            }
            std::cout << "designer data in " << ResourcesFolder::Path().string() << " is sound\n";
            return 0;
        }
        if (command == "report") {
            Tools::ReportDesignerData(std::cout);
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "kestrune-data: " << error.what() << "\n";
        return 1;
    }
    return Usage();
}
