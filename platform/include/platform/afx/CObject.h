// The root of the class library's objects: polymorphic destruction, no copying.
#pragma once

class CObject {
public:
    virtual ~CObject() = default;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};
