/*
 * Exercises the CArray template through its public calls: growth, insertion, removal,
 * self-referencing arguments, rejected arguments and element lifetimes. Each test builds its own
 * arrays, drives them through a short sequence of calls and compares size, order or a
 * live-instance count with values worked out by hand. The helpers fill and contents move int
 * arrays to and from plain lists so that a whole array is checked in one comparison. Only the
 * instance counter in Tracked is shared state, and the test that uses it resets it first.
 */
#include <platform/afx/CArray.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Has only trivial members, so nothing but the array itself can zero a new element; a pointer, a
// flag and a small array cover different offsets.
struct Record {
    void* pointer;
    BOOL flag;
    LONG values[3];
};

// Counts live instances, so a leak or a double destruction shows as a wrong total.
struct Tracked {
    static inline int live = 0;
    std::string text;
    Tracked() { ++live; }
    explicit Tracked(std::string t) : text(std::move(t)) { ++live; }
    Tracked(const Tracked& o) : text(o.text) { ++live; }
    // A moved-from object is still destroyed later, so a move counts as a new instance just like a
    // copy; the assignments create nothing and leave the total alone.
    Tracked(Tracked&& o) noexcept : text(std::move(o.text)) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) = default;
    ~Tracked() { --live; }
};

// Works for an empty array too: GetData is then null, and null plus zero is a valid empty range.
std::vector<int> contents(const CArray<int, int>& a) {
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

// Clears before adding, so an array left changed by one case starts the next with exactly the
// given values.
CArray<int, int>& fill(CArray<int, int>& a, std::initializer_list<int> values) {
    a.RemoveAll();
    for (int v : values) a.Add(v);
    return a;
}

TEST(CArray, NewElementsOfAPlainRecordAreZero) {
    CArray<Record, Record&> a;
    Record dirty{&a, TRUE, {1, 2, 3}};
    a.Add(dirty);
    a.SetSize(3);
    a.InsertAt(5, dirty);  // past the end: elements 3 and 4 are new
    ASSERT_EQ(a.GetSize(), 6);
    for (INT_PTR i : {1, 2, 3, 4}) {
        EXPECT_EQ(a[i].pointer, nullptr) << i;
        EXPECT_EQ(a[i].flag, 0) << i;
        // OR of the three values is zero only when each of them is zero.
        EXPECT_EQ(a[i].values[0] | a[i].values[1] | a[i].values[2], 0) << i;
    }
    EXPECT_EQ(a[5].flag, TRUE);
}

TEST(CArray, AddInsertRemoveKeepOrder) {
    CArray<int, int> a;
    EXPECT_EQ(a.Add(10), 0);
    EXPECT_EQ(a.Add(20), 1);
    // Two copies go in before index 1, giving 10, 15, 15, 20; the next insert at 0 shifts them all
    // up by one.
    a.InsertAt(1, 15, 2);
    a.InsertAt(0, 5);
    EXPECT_EQ(contents(a), (std::vector<int>{5, 10, 15, 15, 20}));
    // Removes three elements from index 1, that is 10, 15 and 15.
    a.RemoveAt(1, 3);
    EXPECT_EQ(contents(a), (std::vector<int>{5, 20}));
    a.SetAt(1, 7);
    a.ElementAt(0) = 3;
    EXPECT_EQ(a.GetAt(0) + a[1], 10);
    EXPECT_EQ(a.GetUpperBound(), 1);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArray, BadArgumentsThrowAndChangeNothing) {
    CArray<int, int> a;
    struct Case {
        const char* what;
        void (*call)(CArray<int, int>&);
        // Selects the expected exception: true for std::out_of_range (a bad index or range), false
        // for std::invalid_argument (a bad count, size or null source). RemoveAt(2, 2) counts as a
        // range error because 2 + 2 exceeds the size of 3.
        bool range_error;
    };
    const Case cases[] = {
        {"GetAt(size)", [](CArray<int, int>& x) { (void)x.GetAt(3); }, true},
        {"operator[](-1)", [](CArray<int, int>& x) { (void)x[-1]; }, true},
        {"SetAt(3)", [](CArray<int, int>& x) { x.SetAt(3, 9); }, true},
        {"ElementAt(100)", [](CArray<int, int>& x) { (void)x.ElementAt(100); }, true},
        {"RemoveAt(2, 2)", [](CArray<int, int>& x) { x.RemoveAt(2, 2); }, true},
        {"RemoveAt(-1)", [](CArray<int, int>& x) { x.RemoveAt(-1); }, true},
        {"RemoveAt(0, -1)", [](CArray<int, int>& x) { x.RemoveAt(0, -1); }, false},
        {"InsertAt(-1)", [](CArray<int, int>& x) { x.InsertAt(-1, 9); }, true},
        {"InsertAt count 0", [](CArray<int, int>& x) { x.InsertAt(0, 9, 0); }, false},
        {"InsertAt null array", [](CArray<int, int>& x) { x.InsertAt(0, nullptr); }, false},
        {"SetAtGrow(-2)", [](CArray<int, int>& x) { x.SetAtGrow(-2, 9); }, true},
        {"SetSize(-1)", [](CArray<int, int>& x) { x.SetSize(-1); }, false},
    };
    for (const Case& c : cases) {
        fill(a, {1, 2, 3});
        if (c.range_error) {
            EXPECT_THROW(c.call(a), std::out_of_range) << c.what;
        } else {
            EXPECT_THROW(c.call(a), std::invalid_argument) << c.what;
        }
        // Checked after the throw, so a call that alters the array before rejecting its arguments
        // fails here.
        EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3})) << c.what;
    }
    // The const reference keeps the temporary alive and selects the const operator[].
    const CArray<int, int>& empty = CArray<int, int>();
    EXPECT_THROW((void)empty[0], std::out_of_range);
}

TEST(CArray, ArgumentsFromTheArrayItselfSurviveGrowth) {
    // The argument type is a reference, so a[0] passed to Add points into the very buffer that the
    // growth replaces; the value has to survive that.
    CArray<std::string, const std::string&> a;
    a.SetSize(0, 1);  // grow one slot at a time: every Add reallocates
    a.Add("first");
    for (int i = 0; i < 5; ++i) a.Add(a[0]);
    a.InsertAt(0, a[a.GetUpperBound()], 2);
    a.SetAtGrow(a.GetSize(), a[1]);
    for (INT_PTR i = 0; i < a.GetSize(); ++i) EXPECT_EQ(a[i], "first") << i;
    // 1 first element, 5 added, 2 inserted and 1 set just past the end make 9.
    EXPECT_EQ(a.GetSize(), 9);

    CArray<int, int> b;
    fill(b, {1, 2});
    b.Append(b);
    // After the append b is 1, 2, 1, 2; inserting those four at index 1 puts them between the
    // leading 1 and the remaining 2, 1, 2.
    b.InsertAt(1, &b);
    EXPECT_EQ(contents(b), (std::vector<int>{1, 1, 2, 1, 2, 2, 1, 2}));
    b.Copy(b);
    EXPECT_EQ(b.GetSize(), 8);
}

TEST(CArray, ElementsAreConstructedAndDestroyedExactlyOnce) {
    Tracked::live = 0;
    {
        CArray<Tracked, const Tracked&> a;
        a.SetSize(3, 2);
        a[1].text = "kept";
        a.SetSize(40);  // several reallocations move the elements
        EXPECT_EQ(a[1].text, "kept");
        // The temporary dies at the end of this statement, so it does not appear in the later
        // totals.
        a.InsertAt(1, Tracked("new"));
        EXPECT_EQ(a[2].text, "kept");
        // 41 elements become 31 here and 5 after the next call.
        a.RemoveAt(0, 10);
        a.SetSize(5);
        a.FreeExtra();
        EXPECT_EQ(Tracked::live, 5);
        CArray<Tracked, const Tracked&> b;
        b.Copy(a);
        b.Append(a);
        // 5 in a plus 5 copied and 5 appended in b.
        EXPECT_EQ(Tracked::live, 15);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(CArray, AppendReturnsTheOldSizeAndCopyReplaces) {
    CArray<int, int> a, b;
    fill(a, {1, 2});
    fill(b, {3, 4, 5});
    // The returned old size is also the index of the first appended element, here 3 at index 2.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3, 4, 5}));
    b.Copy(a);
    EXPECT_EQ(contents(b), contents(a));
    CArray<int, int> empty;
    b.Copy(empty);
    EXPECT_TRUE(b.IsEmpty());
}

} // namespace
