#include "planner/program/CommandLine.h"

#include "core/ProgramVersion.h"

PlannerCommandLine ParsePlannerCommandLine(const std::vector<std::string>& args) {
    PlannerCommandLine line;
    std::vector<std::string> files;
    bool optionsEnded = false;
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
    if (line.action == PlannerCommandLine::Action::Unusable) {
        return line;
    }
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

std::string PlannerUsageText() {
    return "Usage: tavixplan [PLAN]\n"
           "Quenta Pro, the debt-reduction planner.\n"
           "\n"
           "  PLAN           a plan file (*.qnta, *.tvx) to open at start; when the planner\n"
           "                 already runs, that copy opens it\n"
           "  -h, --help     print this text\n"
           "  -v, --version  print the version\n";
}

std::string PlannerVersionText() {
    return std::string("tavixplan (Quenta Pro) ") + quenta::kProgramVersion + "\n";
}
