/*
 * Turns the planner's arguments into an action and at most one plan file, removes the toolkit's
 * own options so the check can run before the display opens, and supplies the usage and version
 * texts. main runs ParsePlannerCommandLine twice: on the raw arguments after
 * WithoutToolkitOptions, and on the arguments QApplication leaves.
 */
#include "planner/program/CommandLine.h"

#include "core/ProgramVersion.h"

#include <set>

PlannerCommandLine ParsePlannerCommandLine(const std::vector<std::string>& args) {
    PlannerCommandLine line;
    std::vector<std::string> files;
    bool optionsEnded = false;
    // Help or version ends the scan at once and wins even over an earlier unknown option, so "-x
    // --help" gives Help; an unknown option does not stop the scan, and the last one names the
    // problem. After "--" every argument, "--help" included, is a file, and a lone "-" is a file
    // too.
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            line.action = PlannerCommandLine::Action::Help;
            return line;
        } else if (!optionsEnded && (arg == "--version" || arg == "-v")) {
            line.action = PlannerCommandLine::Action::Version;
            return line;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            line.action = PlannerCommandLine::Action::Unusable;
            line.problem = "unknown option " + arg;
        } else {
            files.push_back(arg);
        }
    }
    // With an unknown option the file count is not checked.
    if (line.action == PlannerCommandLine::Action::Unusable) {
        return line;
    }
    // Two or more files give Unusable; an empty argument is rejected rather than read as no file.
    if (files.size() > 1) {
        line.action = PlannerCommandLine::Action::Unusable;
        line.problem = "one plan file at a time";
    } else if (files.size() == 1) {
        if (files[0].empty()) {
            line.action = PlannerCommandLine::Action::Unusable;
            line.problem = "the plan file name is empty";
        } else {
            line.planFile = files[0];
        }
    }
    return line;
}

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& args) {
    static const std::set<std::string> withValue = {"-platform",
                                                    "-platformpluginpath",
                                                    "-platformtheme",
                                                    "-plugin",
                                                    "-qwindowgeometry",
                                                    "-qwindowicon",
                                                    "-qwindowtitle",
                                                    "-session",
                                                    "-style",
                                                    "-stylesheet",
                                                    "-display",
                                                    "-geometry",
                                                    "-title",
                                                    "-name",
                                                    "-dialogs",
                                                    "-visual",
                                                    "-font",
                                                    "-fn",
                                                    "-background",
                                                    "-bg",
                                                    "-foreground",
                                                    "-fg",
                                                    "-button",
                                                    "-btn",
                                                    "-im",
                                                    "-inputstyle",
                                                    "-ncols",
                                                    "-qmljsdebugger"};
    static const std::set<std::string> alone = {"-reverse", "-widgetcount", "-nograb",
                                                "-dograb",  "-sync",        "-cmap"};
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // "--" and everything after it are kept as they stand for the parser.
            kept.insert(kept.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        // The toolkit takes its options with one dash or two, and "-option=value" forms.
        std::string name = arg.rfind("--", 0) == 0 ? arg.substr(1) : arg;
        const bool hasValue = name.find('=') != std::string::npos;
        name = name.substr(0, name.find('='));
        if (withValue.count(name) != 0) {
            if (!hasValue) {
                // Without "=" the next argument is the value and is skipped as well; at the end of
                // the list this just ends the loop.
                ++i; // its value
            }
        } else if (alone.count(name) == 0) {
            // The argument is kept in its original form, so "--help" stays "--help", and unknown
            // options such as "-x" pass through for the parser to reject.
            kept.push_back(arg);
        }
    }
    return kept;
}

std::string PlannerUsageText() {
    return "Usage: tavixplan [PLAN]\n"
           "Quenta Pro, the debt-reduction planner.\n"
           "\n"
           "  PLAN           a plan file (*.qnta, *.qntx, *.tvx) to open at start; when the\n"
           "                 planner already runs, that copy opens it\n"
           "  -h, --help     print this text\n"
           "  -v, --version  print the version\n";
}

std::string PlannerVersionText() {
    // The version text comes from kProgramVersion.
    return std::string("tavixplan (Quenta Pro) ") + quenta::kProgramVersion + "\n";
}
