// The asset reader: a folder and a zip archive of it read the same bytes, and every way a read can
// fail names the path.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <fstream>

#include "engine/content/asset_reader.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "test_components.h"

namespace fs = std::filesystem;

namespace {

std::string FileText(const fs::path& p);

// A zip of the folder, entries by their path under it, stored uncompressed so a test can spoil one.
void Pack(const fs::path& folder, const fs::path& archive) {
    fs::remove(archive);
    zipFile z = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr) << archive;
    for (auto& f : fs::recursive_directory_iterator(folder)) {
        if (!f.is_regular_file()) continue;
        std::string name = fs::relative(f.path(), folder).generic_string();
        std::string bytes = FileText(f.path());
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0), ZIP_OK) << name;
        ASSERT_EQ(zipWriteInFileInZip(z, bytes.data(), unsigned(bytes.size())), ZIP_OK) << name;
        ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK) << name;
    }
    ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

std::string FileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AssetReaderTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(out);
        Pack(folder, archive);
    }
    const fs::path folder = DD_TEST_DATA "/content";
    // A folder per test: ctest runs them at once, and an archive must not change while mounted.
    const fs::path out = fs::path(DD_TEST_OUT) / "asset_reader" / testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path archive = out / "content.zip";
};

TEST_F(AssetReaderTest, FolderAndArchiveReadTheSameBytes) {
    eng::AssetReader::Mount mount(archive.string());
    for (const char* rel : {"root.json", "templates/item.json"}) {
        std::string want = FileText(folder / rel);
        ASSERT_FALSE(want.empty()) << rel;
        EXPECT_EQ(eng::AssetReader::Read((folder / rel).string()), want) << rel;
        EXPECT_EQ(eng::AssetReader::Read(archive.string() + "/" + rel), want) << rel;
        EXPECT_TRUE(eng::AssetReader::Exists(archive.string() + "/" + rel)) << rel;
    }
    EXPECT_TRUE(eng::AssetReader::IsArchive(archive.string()));
    EXPECT_FALSE(eng::AssetReader::IsArchive(folder.string()));
    EXPECT_FALSE(eng::AssetReader::IsArchive((folder / "root.json").string()));
}

TEST_F(AssetReaderTest, EveryFailedReadNamesThePath) {
    eng::AssetReader::Mount mount(archive.string());
    const std::string in = archive.string() + "/";
    for (const std::string& path : {in + "nowhere.json", in + "templates", in + "templates/", (folder / "nowhere.json").string(),
                                    (folder / "templates").string()}) {
        EXPECT_FALSE(eng::AssetReader::Exists(path)) << path;
        try {
            eng::AssetReader::Read(path);
            ADD_FAILURE() << "read " << path;
        } catch (const eng::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST_F(AssetReaderTest, ACorruptEntryFailsItsChecksumAndAnUnmountedArchiveIsNotRead) {
    // Spoil one byte of root.json's stored data: the size still matches, the checksum does not.
    std::string bytes = FileText(archive);
    std::string want = FileText(folder / "root.json");
    size_t at = bytes.find(want.substr(0, 40));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 20] ^= 0x20;
    fs::path spoilt = out / "spoilt.zip";
    std::ofstream(spoilt, std::ios::binary) << bytes;
    {
        eng::AssetReader::Mount mount(spoilt.string());
        EXPECT_THROW(eng::AssetReader::Read(spoilt.string() + "/root.json"), eng::AssetError);
        EXPECT_EQ(eng::AssetReader::Read(spoilt.string() + "/templates/item.json"), FileText(folder / "templates/item.json"));
    }
    // Gone with its last mount: the path is a plain (missing) file again.
    EXPECT_THROW(eng::AssetReader::Read(spoilt.string() + "/templates/item.json"), eng::AssetError);

    fs::path notZip = out / "not_a.zip";
    std::ofstream(notZip, std::ios::binary) << "PK\x03\x04 but nothing after";
    EXPECT_THROW(eng::AssetReader::Mount{notZip.string()}, eng::AssetError);
}

TEST_F(AssetReaderTest, TheContentErrorForACorruptEntrySaysWhy) {
    std::string bytes = FileText(archive);
    size_t at = bytes.find(FileText(folder / "root.json").substr(0, 40));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 20] ^= 0x20;
    fs::path spoilt = out / "spoilt.zip";
    std::ofstream(spoilt, std::ios::binary) << bytes;
    eng::Engine engine{{.echoLog = false}};
    eng::Content& content = engine.AddModule<eng::Content>(spoilt.string());
    try {
        content.Load("root.json");
        ADD_FAILURE() << "loaded";
    } catch (const eng::ContentError& e) {
        std::string line = e.what();
        EXPECT_EQ(line.rfind("content error: root.json: cannot read the file (", 0), 0u) << line;
        EXPECT_NE(line.find("checksum mismatch"), std::string::npos) << line;
    }
}

// The sizes an archive states are summed at mount: one that would unpack to gigabytes is no
// content of ours, and is refused before anything is read from it.
TEST_F(AssetReaderTest, AnArchiveStatingGigabytesIsRefusedAtMount) {
    std::string bytes = FileText(archive);
    size_t entries = 0;
    // Each central directory record ("PK\1\2") states the entry's uncompressed size at offset 24.
    for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
        for (int i = 0; i < 4; ++i) bytes[at + 24 + size_t(i)] = char(i == 3 ? 0x7f : 0xff);
        ++entries;
    }
    ASSERT_GE(entries, 1u);
    fs::path huge = out / "huge.zip";
    std::ofstream(huge, std::ios::binary) << bytes;
    try {
        eng::AssetReader::Mount mount(huge.string());
        ADD_FAILURE() << "mounted";
    } catch (const eng::AssetError& e) {
        std::string line = e.what();
        EXPECT_NE(line.find("huge.zip"), std::string::npos) << line;
        EXPECT_NE(line.find("more than 256 MB uncompressed"), std::string::npos) << line;
    }
}

TEST_F(AssetReaderTest, ContentFromTheArchiveLoadsAsFromTheFolder) {
    auto load = [](const std::string& dir) {
        eng::Engine engine{{.echoLog = false}};
        auto& content = engine.AddModule<eng::Content>(dir);
        auto t = content.Load("root.json");
        eng::Object* root = t->Instantiate();
        auto* p = root->GetComponent<Probe>();
        return std::make_tuple(t->ObjectCount(), p && p->Data ? p->Data->text : "", p && p->Spawn ? p->Spawn->RootName() : "");
    };
    auto fromFolder = load(folder.string());
    EXPECT_EQ(load(archive.string()), fromFolder);
    EXPECT_FALSE(std::get<1>(fromFolder).empty());

    // An archive that does not open is a content error at the first load, naming the archive.
    fs::path notZip = out / "broken.zip";
    std::ofstream(notZip, std::ios::binary) << "PK\x03\x04 but nothing after";
    eng::Engine engine{{.echoLog = false}};
    auto& content = engine.AddModule<eng::Content>(notZip.string());
    try {
        content.Load("root.json");
        ADD_FAILURE() << "loaded from a broken archive";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.zip"), std::string::npos) << e.what();
    }
}

}  // namespace
