/*
 * Checks on plain strings how a path is split into folder and file name, and how the caption and
 * the extension test treat it.
 */
#include "commands/Captions.h"
#include "document/DocumentPath.h"

#include "support/ProgramTexts.h"

#include <gtest/gtest.h>

using namespace tasquelo;

// The folder keeps its final slash, so folder plus file name gives the path back. Colons and
// backslashes are ordinary characters of a name.
TEST(DocumentPath, SplitsAtTheLastSlash)
{
    struct Case {
        std::string path, folder, fileName;
    } cases[] = {
        {"", "", ""},
        {"notas.txt", "", "notas.txt"},
        {"/home/ana/notas.txt", "/home/ana/", "notas.txt"},
        {"/home/ana/apuntes: tema 1.txt", "/home/ana/", "apuntes: tema 1.txt"},
        {"/home/ana/a\\b.txt", "/home/ana/", "a\\b.txt"},
        {"/home/ana/", "/home/ana/", ""},
    };
    for (const Case& c : cases) {
        const DocumentPathParts parts = SplitDocumentPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.fileName, c.fileName) << c.path;
    }
}

TEST(DocumentPath, CaptionAndExtension)
{
    EXPECT_EQ(DocumentCaption("/home/ana/notas.txt"), "notas.txt - " + test::Caption);
    // Only a slash separates, so the colon stays in the caption.
    EXPECT_EQ(DocumentCaption("/docs/tema: canción"), "tema: canción - " + test::Caption);
    EXPECT_TRUE(HasExtension("/home/ana/notas.txt"));
    EXPECT_FALSE(HasExtension("/home/ana.b/notas")); // a dot in the folder does not count
    EXPECT_TRUE(HasExtension("notas.tar.gz"));
}
