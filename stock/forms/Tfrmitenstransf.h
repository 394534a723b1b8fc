#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// The items of one transfer between stores, as the transfer consultations
// open them: the caller sets the transfer number, opens the list and shows
// the dialog modally.
class Tfrmitenstransf : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmitenstransf(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // The transfer number as text; a text that is no number lists nothing.
    void setCd(const QString &cd) { m_cd = cd; }
    void Abrir();

    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btFechar = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    QString m_cd;
};

} // namespace vx::stock
