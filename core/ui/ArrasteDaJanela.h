#pragma once

#include "core/util/QtForward.h"

#include <QObject>
#include <QPoint>

namespace vx::ui {

// A window drawn without the system's frame has no title bar to be dragged
// by: the widget given here (its heading) takes that part, and dragging it
// with the left button moves the whole window. The handle owns the filter.
class ArrasteDaJanela final : public QObject
{
public:
    static void instalar(QWidget *alca);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit ArrasteDaJanela(QWidget *alca);
    QWidget *m_alca;
    bool m_arrastando = false;
    QPoint m_deslocamento;
};

} // namespace vx::ui
