#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Faturamento por Condição e Tipo de Pagto": the register payments of the
// effected sales by payment condition and type, printed with a subtotal per
// condition.
class TFrmOpcRelCond_TipoPgto final : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmOpcRelCond_TipoPgto(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TFrmOpcRelCond_TipoPgto() override;

    QLineEdit *cbemp, *edtven, *ini, *fin;
    QPushButton *btimprimir, *btfechar;

    void btimprimirClick();

private:
    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::finance::forms
