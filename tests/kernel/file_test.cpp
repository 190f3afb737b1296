/*
 * Exercises the file calls on real files: creating, truncating, reading, writing, deleting and the
 * error codes of failed calls. The fixture gives each test its own temporary directory and removes
 * it afterwards. Most tests open through create, which asks for no sharing, and the content check
 * reads the file back through a second handle after the writer's scope has ended.
 */
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "kernel_support.h"

using namespace kernel_test;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tandro-kernel-XXXXXX";
        // mkdtemp writes the final name into the array, so it must be writable and is copied to
        // dir_ only afterwards.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    // rmdir removes only an empty directory, so a test that leaves a file other than a.txt must
    // delete it itself. A missing a.txt does no harm here.
    void TearDown() override {
        ::unlink(path("a.txt").c_str());
        ::rmdir(dir_.c_str());
    }
    std::string path(const char* name) const { return dir_ + "/" + name; }

    static HANDLE create(const std::string& p, DWORD disposition, DWORD access = GENERIC_WRITE) {
        return ::CreateFileA(p.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    }
    static void write(HANDLE h, const std::string& text) {
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
        ASSERT_EQ(written, text.size());
    }
    static std::string read_all(const std::string& p) {
        Handle h(create(p, OPEN_EXISTING, GENERIC_READ));
        std::string out;
        // A buffer this small makes longer files take several reads; a read of zero bytes marks
        // the end.
        char buffer[7];
        DWORD got = 0;
        while (::ReadFile(h.get(), buffer, sizeof buffer, &got, nullptr) && got) out.append(buffer, got);
        return out;
    }

    std::string dir_;
};

} // namespace

TEST_F(Files, CreateAlwaysCreatesThenTruncatesAndSaysSo) {
    const std::string p = path("a.txt");
    {
        Handle h(create(p, CREATE_ALWAYS));
        ASSERT_NE(h.get(), INVALID_HANDLE_VALUE);
        // Success sets the last error too, which is how a new file is told from a replaced one. It
        // has to be read before another call changes it.
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_SUCCESS});
        write(h.get(), "first version, longer");
    }
    {
        Handle h(create(p, CREATE_ALWAYS));
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
        write(h.get(), "second");
    }
    // The second text is shorter, so anything left of the first would show behind it.
    EXPECT_EQ(read_all(p), "second");
}

TEST_F(Files, FailuresGiveInvalidHandleValueAndAReason) {
    // A missing file and a missing directory on the way to it give different errors. Opening the
    // directory itself is denied, and 77 is no known disposition.
    const struct {
        std::string path;
        DWORD disposition;
        DWORD error;
    } cases[] = {
        {path("missing.txt"), OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {path("no/such/dir.txt"), CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {dir_, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {path("a.txt"), 77, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(create(c.path, c.disposition), INVALID_HANDLE_VALUE) << c.path;
        EXPECT_EQ(::GetLastError(), c.error) << c.path;
    }
}

TEST_F(Files, ReadAndWriteCheckTheirHandle) {
    Handle e = event(true);
    char buffer[4];
    DWORD n = 0;
    // The event is a live handle of the wrong kind, so checking only for null and
    // INVALID_HANDLE_VALUE would not be enough.
    for (HANDLE bad : {HANDLE{nullptr}, INVALID_HANDLE_VALUE, e.get()}) {
        EXPECT_FALSE(::WriteFile(bad, "x", 1, &n, nullptr));
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_HANDLE});
        EXPECT_FALSE(::ReadFile(bad, buffer, sizeof buffer, &n, nullptr));
    }
}

TEST_F(Files, DeleteRemovesAndReportsMissingFiles) {
    const std::string p = path("a.txt");
    ::CloseHandle(create(p, CREATE_ALWAYS));
    EXPECT_TRUE(::DeleteFileA(p.c_str()));
    EXPECT_FALSE(::DeleteFileA(p.c_str()));
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
}
