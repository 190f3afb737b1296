// CArray: the class library's growable array template.
//
// New elements are zero-filled and then default-constructed, so a plain record added with
// SetSize or InsertAt reads as all zeros. Elements are moved with their own constructors when
// the storage grows, never copied bit by bit. An index out of range throws std::out_of_range
// (a negative size or count std::invalid_argument) before anything changes.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include <platform/afx/CObject.h>
#include <platform/win32/types.h>

namespace platform::afx {

// Keeps a contiguous block whose first m_nSize slots hold constructed elements and whose remaining
// slots, up to m_nMaxSize, are raw memory. Growth goes through SetSize: grown_capacity picks the
// capacity, reserve moves the elements over and construct fills the new slots. SetAtGrow, Append,
// Copy and InsertAt build on that and then assign into live slots, while RemoveAt closes its gap
// without SetSize. GetAt, SetAt, ElementAt and operator[] pass their index through checked.
// Growing can move the block, so pointers and references into it must not be kept across a call
// that grows the array.
[[noreturn]] inline void array_index_error(const char* operation, INT_PTR index, INT_PTR size) {
    throw std::out_of_range(std::string("CArray::") + operation + ": index " +
                            std::to_string(index) + " outside 0.." + std::to_string(size));
}

[[noreturn]] inline void array_argument_error(const char* operation, const char* what,
                                              INT_PTR value) {
    throw std::invalid_argument(std::string("CArray::") + operation + ": " + what + " " +
                                std::to_string(value));
}

} // namespace platform::afx

// TYPE needs a default constructor for new slots and assignment for the members that insert or
// copy. ARG_TYPE is only how an element is passed in, so CArray<int, int> takes its elements by
// value.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override { release(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    // -1 for an empty array, so a loop up to and including this bound runs zero times.
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // nGrowBy -1 keeps the current step; 0 lets the step follow the size.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nNewSize < 0) platform::afx::array_argument_error("SetSize", "size", nNewSize);
        if (nGrowBy < -1) platform::afx::array_argument_error("SetSize", "grow-by", nGrowBy);
        if (nGrowBy != -1) m_nGrowBy = nGrowBy;
        // Size 0 gives the storage back as well, whereas shrinking to any other size keeps the
        // capacity. The grow step survives both.
        if (nNewSize == 0) {
            release();
            return;
        }
        // Capacity comes first because reserve moves the old m_nSize elements; m_nSize changes
        // only after the new slots are constructed or the surplus ones destroyed.
        if (nNewSize > m_nMaxSize) reserve(grown_capacity(nNewSize));
        if (nNewSize > m_nSize) {
            construct(m_pData + m_nSize, nNewSize - m_nSize);
        } else {
            std::destroy(m_pData + nNewSize, m_pData + m_nSize);
        }
        m_nSize = nNewSize;
    }

    // Trims the capacity to the size by moving the elements into an exactly fitting block, so it
    // invalidates pointers just as growth does.
    void FreeExtra() {
        if (m_nSize == m_nMaxSize) return;
        if (m_nSize == 0) {
            release();
            return;
        }
        reserve(m_nSize);
    }

    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[checked("GetAt", nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[checked("GetAt", nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) {
        m_pData[checked("SetAt", nIndex)] = newElement;
    }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[checked("ElementAt", nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[checked("ElementAt", nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[checked("operator[]", nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[checked("operator[]", nIndex)]; }

    // Null while the array has no storage; otherwise valid until the storage is next replaced or
    // released.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
        if (nIndex < 0) platform::afx::array_index_error("SetAtGrow", nIndex, m_nSize);
        TYPE value(newElement);  // the argument may live in this array's storage
        // An index past the end also creates the slots before it: index 5 in an array of 2 gives
        // size 6, with 2 to 4 default elements and 5 the value.
        if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(value);
    }

    INT_PTR Add(ARG_TYPE newElement) {
        const INT_PTR index = m_nSize;
        SetAtGrow(index, newElement);
        return index;
    }

    INT_PTR Append(const CArray& src) {
        const INT_PTR old_size = m_nSize;
        // Read before SetSize, which changes src.m_nSize when an array is appended to itself: with
        // 3 elements, count stays 3, the size becomes 6 and slots 0..2 are copied to 3..5.
        const INT_PTR count = src.m_nSize;
        SetSize(old_size + count);
        // After growing, src may be this array: its first count elements are still in place.
        std::copy_n(src.m_pData, count, m_pData + old_size);
        return old_size;
    }

    void Copy(const CArray& src) {
        if (&src == this) return;
        SetSize(src.m_nSize);
        std::copy_n(src.m_pData, src.m_nSize, m_pData);
    }

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        if (nIndex < 0) platform::afx::array_index_error("InsertAt", nIndex, m_nSize);
        if (nCount <= 0) platform::afx::array_argument_error("InsertAt", "count", nCount);
        // Copied before open_gap, which may move or free the storage that newElement refers to.
        TYPE value(newElement);
        open_gap(nIndex, nCount);
        std::fill_n(m_pData + nIndex, nCount, value);
    }

    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        if (!pNewArray) platform::afx::array_argument_error("InsertAt", "array pointer", 0);
        if (nStartIndex < 0) platform::afx::array_index_error("InsertAt", nStartIndex, m_nSize);
        // An empty source changes nothing, even when nStartIndex lies past the end.
        if (pNewArray->m_nSize == 0) return;
        CArray copy;  // pNewArray may be this array
        copy.Copy(*pNewArray);
        open_gap(nStartIndex, copy.m_nSize);
        std::move(copy.m_pData, copy.m_pData + copy.m_nSize, m_pData + nStartIndex);
    }

    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        if (nCount < 0) platform::afx::array_argument_error("RemoveAt", "count", nCount);
        // Subtracting avoids overflow in nIndex + nCount. A count above the size makes the right
        // side negative, so every index is refused.
        if (nIndex < 0 || nIndex > m_nSize - nCount)
            platform::afx::array_index_error("RemoveAt", nIndex, m_nSize);
        // The tail slides down over the removed elements and the leftover slots at the end are
        // destroyed. RemoveAt(1, 2) on 5 elements moves 3 and 4 to 1 and 2, destroys slots 3 and 4
        // and leaves size 3; the capacity stays.
        std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
        std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
        m_nSize -= nCount;
    }

private:
    INT_PTR checked(const char* operation, INT_PTR index) const {
        if (index < 0 || index >= m_nSize)
            platform::afx::array_index_error(operation, index, m_nSize);
        return index;
    }

    INT_PTR grown_capacity(INT_PTR needed) const {
        INT_PTR step = m_nGrowBy;
        // An eighth of the size, at least 4 and at most 1024. A full array of 100 that needs 101
        // takes a step of 12 and gets capacity 112.
        if (step == 0) step = std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
        return std::max(needed, m_nMaxSize + step);
    }

    static void construct(TYPE* first, INT_PTR count) {
        // Has to run before the constructors, or it would wipe what they set up.
        std::memset(static_cast<void*>(first), 0, static_cast<std::size_t>(count) * sizeof(TYPE));
        for (TYPE* p = first; p != first + count; ++p) ::new (static_cast<void*>(p)) TYPE;
    }

    // capacity must be at least m_nSize, since every live element is moved into the new block. The
    // old block is freed with the m_nMaxSize it was allocated with, so that field may change only
    // afterwards.
    void reserve(INT_PTR capacity) {
        std::allocator<TYPE> alloc;
        TYPE* data = alloc.allocate(static_cast<std::size_t>(capacity));
        std::uninitialized_move(m_pData, m_pData + m_nSize, data);
        std::destroy(m_pData, m_pData + m_nSize);
        if (m_pData) alloc.deallocate(m_pData, static_cast<std::size_t>(m_nMaxSize));
        m_pData = data;
        m_nMaxSize = capacity;
    }

    void release() {
        std::destroy(m_pData, m_pData + m_nSize);
        if (m_pData) std::allocator<TYPE>().deallocate(m_pData, static_cast<std::size_t>(m_nMaxSize));
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
    }

    // Makes room for count elements at index, growing the array when index lies past its end.
    void open_gap(INT_PTR index, INT_PTR count) {
        if (index >= m_nSize) {
            SetSize(index + count, -1);
            return;
        }
        const INT_PTR old_size = m_nSize;
        SetSize(old_size + count, -1);
        // Runs from the back because source and target overlap. Opening 2 slots at index 1 of 5
        // moves 1..4 to 3..6; slots 1 and 2 stay constructed, so callers assign to them.
        std::move_backward(m_pData + index, m_pData + old_size, m_pData + old_size + count);
    }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};
