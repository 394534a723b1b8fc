#pragma once

namespace vx::test {

// A fixture that puts its own rows in (`semear`) once the fixture it stands
// on is up. A test that fails or is skipped on the way seeds nothing.
template <class Base>
class SemeadoTest : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        semear();
    }
    virtual void semear() = 0;
};

} // namespace vx::test
