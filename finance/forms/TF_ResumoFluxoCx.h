#pragma once

#include "core/util/QtForward.h"

#include <QDate>
#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Resumo do Caixa": the cash book's totals by carrier, payment type and
// account. The cash book sets "dia", "codpor" and, for the general
// summary, "geral".
class TF_ResumoFluxoCx final : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QDate dia MEMBER dia)
    Q_PROPERTY(int codpor MEMBER codpor)
    Q_PROPERTY(bool geral MEMBER geral)
public:
    explicit TF_ResumoFluxoCx(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QDate dia;
    int codpor = 0;
    bool geral = false;

    QTabBar *TabSet1;
    QStackedWidget *paginas;
    QTableWidget *DBGrid1, *DBGrid2, *DBGrid3;
    QPushButton *bt;

protected:
    void showEvent(QShowEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::finance::forms
