#pragma once
#include <string>
#include <vector>

// What the planner's command line asks for: `tavixplan [PLAN]`, `--help` or `--version`.
struct PlannerCommandLine {
    enum class Action { Run, Help, Version, Unusable };
    Action action = Action::Run;
    std::string planFile; // the plan to open at start; empty for a new plan
    std::string problem;  // why the arguments are unusable
};

// `args` without the program's name. "--" ends the options (a plan named "-x.qnta").
PlannerCommandLine ParsePlannerCommandLine(const std::vector<std::string>& args);

// The arguments without the toolkit's own options and their values (-platform NAME, -style
// NAME or -style=NAME, -reverse, ...), which the toolkit takes out once it starts: the command
// line can be checked before the display is opened.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& args);

std::string PlannerUsageText();
std::string PlannerVersionText();
