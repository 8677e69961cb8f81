// tools/check_layers on small trees: which include lines break the folder order, and how it says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/run_command.h"

namespace fs = std::filesystem;

namespace {

// A tree with every layer folder, the given files in it, checked by the script.
CommandResult Check(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
    // Each name gets its own folder, wiped first, so files left by an earlier run cannot add
    // faults to this one. Two calls sharing a name would erase each other's tree.
    fs::path root = fs::path(DD_TEST_OUT) / "layers" / name;
    fs::remove_all(root);
    // All six layers exist even when a case puts no file in them, so the script always sees a
    // complete tree.
    for (const char* layer : {"engine", "services", "game_flow", "story", "minigames", "app"})
        fs::create_directories(root / layer);
    // Paths are relative to the root and may go deeper than a layer, such as engine/core/a.h,
    // hence the parent folders are made before the file is written.
    for (auto& [path, text] : files) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // The script is found relative to the test data folder, and its error stream is merged into
    // the output so that the tests can search one text.
    return RunCommand(std::string(DD_TEST_DATA) + "/../../tools/check_layers " + root.string() + " 2>&1");
}

}  // namespace

// Runs one small tree per case and expects either exit status 0, or status 1 with the exact fault
// line somewhere in the output.
TEST(CheckLayers, NamesEachIncludeAgainstTheOrder) {
    struct Case {
        const char* name;
        std::string file, text;
        const char* fault;  // the line it must print; null when the tree passes
    };
    const Case cases[] = {
        {"down", "story/a.cpp", "#include \"services/b.h\"\n#include \"engine/c.h\"\n", nullptr},
        {"own_folder", "minigames/pill/a.cpp", "#include \"minigames/cook/b.h\"\n", nullptr},
        {"up", "services/a.cpp", "#include <vector>\n\n#include \"story/title_screen.h\"\n",
         "services/a.cpp:3: #include \"story/title_screen.h\" (services may not include story)"},
        {"engine_up", "engine/core/a.h", "  #  include \"game_flow/instance.h\"\n",
         "engine/core/a.h:1: #  include \"game_flow/instance.h\" (engine may not include game_flow)"},
        {"angle", "game_flow/a.cpp", "#include <app/autoplay.h>\n#include <SDL2/SDL.h>\n",
         "game_flow/a.cpp:1: #include <app/autoplay.h> (game_flow may not include app)"},
        {"relative_up", "minigames/pill/a.cpp", "#include \"../../app/x.h\"\n",
         "minigames/pill/a.cpp:1: #include \"../../app/x.h\" (minigames may not include app)"},
        {"commented", "services/a.cpp",
         "// #include \"story/a.h\"\n/* #include \"app/a.h\"\n#include \"app/b.h\" */ int x;\n", nullptr},
    };
    for (const Case& c : cases) {
        // app/x.h is added to every tree so that the "relative_up" include, ../../app/x.h seen
        // from minigames/pill, leads to a file that exists.
        std::vector<std::pair<std::string, std::string>> files{{c.file, c.text}, {"app/x.h", "// x\n"}};
        CommandResult r = Check(c.name, files);
        if (c.fault) {
            EXPECT_EQ(r.status, 1) << c.name << ":\n" << r.out;
            EXPECT_NE(r.out.find(c.fault), std::string::npos) << c.name << ":\n" << r.out;
        } else {
            EXPECT_EQ(r.status, 0) << c.name << ":\n" << r.out;
        }
    }
}

// Every fault of a tree is listed, not only the first, and the count closes the report.
TEST(CheckLayers, ListsEveryFault) {
    // Two faults in one file and one in another add up to the 3 in the closing line, which shows
    // that the check carries on both within a file and across folders.
    CommandResult r = Check("many", {{"services/a.cpp", "#include \"story/x.h\"\n#include \"app/y.h\"\n"},
                                     {"story/b.cpp", "#include \"minigames/z.h\"\n"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("services/a.cpp:1:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("services/a.cpp:2:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("story/b.cpp:1:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 include(s) against the order"), std::string::npos) << r.out;
}
