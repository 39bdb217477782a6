// Which data files are accepted, and that the others are refused without a crash.
#include <filesystem>
#include <fstream>

#include "scratch_directory.h"
#include "stage.h"

namespace {

struct Object {
    int kind;
    std::string bytes;
};
using Objects = std::vector<Object>;

// The packing of a written file: the chunks and the stream plain, each chunk compressed inside a
// plain stream, or plain chunks inside one compressed stream.
enum class Packing { none, each_object, whole_file };

// Reads the magic, the count and then each object by hand, so that tests can change single objects
// and write them back.
Objects our_objects() {
    PACKFILE* file = pack_fopen(BUILD_DIR "/gg.dat", F_READ_PACKED);
    pack_mgetl(file);
    Objects objects(pack_mgetl(file));
    for (auto& [kind, bytes] : objects) {
        // An object's properties come before its kind, and both start with a 32-bit word. The loop
        // skips each property's name and body; the first word that isn't DAT_PROPERTY stays in
        // `kind`.
        while ((kind = static_cast<int>(pack_mgetl(file))) == DAT_PROPERTY) {
            pack_mgetl(file);
            pack_fseek(file, static_cast<int>(pack_mgetl(file)));
        }
        // The chunk is read as a file of its own, so EOF means the end of this object. Closing it
        // gives back the outer file, hence the reassignments.
        file = pack_fopen_chunk(file, FALSE);
        for (int byte = pack_getc(file); byte != EOF; byte = pack_getc(file)) {
            bytes += static_cast<char>(byte);
        }
        file = pack_fclose_chunk(file);
    }
    pack_fclose(file);
    return objects;
}

// Builds a bitmap object: three big-endian 16-bit words, then pixel bytes of 1. A width of 320
// becomes the bytes 1 and 64, and 8 bits at 320 by 256 need 81920 pixel bytes.
Object sheet(int depth, int width, int height) {
    std::string bytes;
    for (const int word : {depth, width, height}) {
        bytes += {static_cast<char>(word >> 8), static_cast<char>(word)};
    }
    return {DAT_BITMAP, bytes + std::string(width * height * depth / 8, '\1')};
}

struct DataFile : Stage {
    ScratchDirectory scratch;
    std::string path = scratch.path / "gg.dat";

    void write(const Objects& objects, Packing packing = Packing::none) const {
        const char* mode = packing == Packing::whole_file ? F_WRITE_PACKED : F_WRITE_NOPACK;
        PACKFILE* file = pack_fopen(path.c_str(), mode);
        pack_mputl(DAT_MAGIC, file);
        pack_mputl(std::ssize(objects), file);
        for (const auto& [kind, bytes] : objects) {
            pack_mputl(kind, file);
            // Only each_object compresses here; for whole_file the stream around the chunk does
            // it.
            file = pack_fopen_chunk(file, packing == Packing::each_object);
            pack_fwrite(bytes.data(), std::ssize(bytes), file);
            file = pack_fclose_chunk(file);
        }
        pack_fclose(file);
    }

    [[nodiscard]] bool accepted() const {
        DATAFILE* objects = load_data_file(path.c_str());
        unload_datafile(objects);
        return objects != nullptr;
    }

    // At every length near either end, and at a spread of lengths in between.
    void expect_cuts_refused() const {
        const auto whole = static_cast<long>(std::filesystem::file_size(path));
        // The lengths only fall, so one file can be cut again and again and still hold the first
        // bytes of the original. It ends up empty.
        for (long length = whole - 1; length >= 0;) {
            std::filesystem::resize_file(path, length);
            ASSERT_FALSE(accepted()) << length << " of " << whole << " bytes";
            // With 10000 bytes this tries 9999 to 9950 singly, then 8749, 7548 and so on to 342,
            // and from there each length down to 0.
            length -= length > whole - 50 || length < 1500 ? 1 : 1201;
        }
    }
};

TEST_F(DataFile, MayBePackedAnyWayButNotCutShort) {
    std::filesystem::copy_file(BUILD_DIR "/gg.dat", path);
    expect_cuts_refused();
    for (const Packing packing : {Packing::each_object, Packing::whole_file}) {
        write(our_objects(), packing);
        // Asked before the cuts, which use up the file, to show that it's the cuts that are
        // refused and not the packing.
        EXPECT_TRUE(accepted());
        expect_cuts_refused();
    }
}

TEST_F(DataFile, MustHoldTwelveObjectsOfTheRightKinds) {
    Objects objects = our_objects();
    objects.push_back({DAT_DATA, "more"});
    write(objects);
    EXPECT_TRUE(accepted());

    for (int position = 0; position < 12; ++position) {
        Objects wrong = objects;
        wrong[position].kind = DAT_DATA;
        write(wrong);
        EXPECT_FALSE(accepted()) << position;
    }
    // Leaves positions 0 to 10, one object too few.
    objects.resize(11);
    write(objects);
    EXPECT_FALSE(accepted());
}

TEST_F(DataFile, MustHaveAFullSheetAndPalette) {
    // The narrow and the low sheet are each one pixel short of 192 by 240. The short palette has
    // three bytes for each of 256 colours, but Allegro's RGB takes four, 1024 in all.
    const struct {
        const char* what;
        int position;
        Object object;
        bool accepted;
    } cases[]{
        {"larger sheet", 6, sheet(8, 320, 256), true},
        {"narrow sheet", 6, sheet(8, 191, 240), false},
        {"low sheet", 6, sheet(8, 192, 239), false},
        {"true-colour sheet", 6, sheet(24, 192, 240), false},
        {"short palette", 7, {DAT_PALETTE, std::string(768, '\0')}, false},
    };
    for (const auto& each : cases) {
        // Read afresh, so that no case inherits the replacement of the one before.
        Objects objects = our_objects();
        objects[each.position] = each.object;
        write(objects);
        EXPECT_EQ(accepted(), each.accepted) << each.what;
    }
}

TEST_F(DataFile, MustBeADataFile) {
    EXPECT_FALSE(accepted()) << "missing";
    for (const char* text : {"some other file", "slh!garbled beyond all hope",
                             "slh.ALL.\x7f\xff\xff\xffpropNAME\xff\xff\xff\xf0"}) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the file is loaded.
        std::ofstream(path) << text;
        EXPECT_FALSE(accepted()) << text;
    }
    // The file has to go before a directory can take its name.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(accepted()) << "a directory";
}

}  // namespace
