#pragma once

#include <QComboBox>

#include <functional>

namespace vx::sales {

// A pick list read again each time it drops down (brands, cities).
class ListaAoAbrir final : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> antes;
    void showPopup() override
    {
        if (antes)
            antes();
        QComboBox::showPopup();
    }
};

} // namespace vx::sales
