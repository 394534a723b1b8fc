#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/CaixaDasLojas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Caixa Recebimento - Movimento Lojas": the entries the store registers
// recorded, checked, marked and imported into the cash book as one
// carrier's movements, the payment orders among them cancelled, and the
// register's conference printed. The cash book opens it for its day,
// company and carrier ("dia", "cdemp", "codpor" properties); the counter's
// conference for its open register ("codabe"), without "Marcar Tudo" and
// "Importar".
class Tf_LancCx : public QDialog
{
    Q_OBJECT

public:
    explicit Tf_LancCx(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // The carrier "Importar" credits (the cash book's, or CODCARTEIRA).
    int Portador = 0;

    void RadioGroup1Click();
    void cbusuChange();
    void BitBtn1Click();  // "Importar"
    void BitBtn2Click();  // "Marcar Tudo"
    void BitBtn3Click();  // "Imprimir"
    void btnCancelarClick();
    const QList<finance::EntradaDoCaixaDaLoja> &Entradas() const { return m_entradas; }
    // Marks (or unmarks) row `linha`; cancelled rows keep their mark.
    void Marcar(int linha, bool marcada);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montar();
    void preparar();
    void listar();
    void mostrar();
    void preencherCaixas();
    QList<finance::EntradaDoCaixaDaLoja> marcadas() const;

    shell::IContextoDoMenu &m_contexto;
    finance::FiltroDoCaixaDasLojas m_filtro;
    QList<finance::EntradaDoCaixaDaLoja> m_entradas;
    QList<bool> m_marcas;
    bool m_preparada = false;

public:
    QButtonGroup *RadioGroup1 = nullptr;
    QComboBox *cbusu = nullptr;
    QTableWidget *grade = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *btnCancelar = nullptr;
};

} // namespace vx::sales
