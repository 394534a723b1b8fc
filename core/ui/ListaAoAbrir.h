#pragma once

#include <QComboBox>

#include <functional>

namespace vx::ui {

// A pick list read again each time it drops down (brands, cities, groups),
// so it shows what other terminals registered while the screen was open.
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

} // namespace vx::ui
