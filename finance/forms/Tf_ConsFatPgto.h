#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/FaturamentoPorTipo.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Faturamento Por Tipo Pagto": the register takings per payment type of
// the sales the registers effected, with the operators' fees.
class Tf_ConsFatPgto final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_ConsFatPgto(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_ConsFatPgto() override;

    QLineEdit *cbemp, *Edit1, *ini, *fin;
    QTableWidget *grade;
    QLabel *Label6, *Label7;
    QPushButton *BitBtn1, *BitBtn3, *BitBtn2;  // OK, Imprimir, Fechar

    void BitBtn1Click();
    void BitBtn3Click();

private:
    shell::IContextoDoMenu &m_contexto;
    QList<FaturamentoDoTipo> m_linhas;
};

} // namespace vx::finance::forms
