#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/ManutencaoDoCaixa.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Manutenção Lançamentos de Caixa Loja": how a document already received
// at the store registers was paid, corrected and replaced as a whole.
class TF_MntLanCaixa final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_MntLanCaixa(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_MntLanCaixa() override;

    QComboBox *cbtipo;
    QLineEdit *nrped, *DBEdit1;
    QLabel *tipo, *forma, *cli, *emp, *lbCaixa, *lbData, *lbTotal;
    QTableWidget *DBGrid1;
    QPushButton *BitBtn4, *BitBtn2, *BitBtn3;  // Ok, Alterar, Fechar
    QFrame *pnRodape;                           // the bottom panel, in the theme's second colour

    void BitBtn4Click();
    void BitBtn2Click();
    // A new row (Insert in the grid) and the current row taken out of the
    // list (Ctrl+Delete, after the confirmation).
    void IncluirLinha();
    void ExcluirLinha();
    const QList<PagamentoDoCaixa> &Lista() const { return m_lista; }

    // Fechar (or Esc): a closed sale left short by the list is told before
    // the screen closes; the list itself was never stored.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrarLista();
    void linhaEditada(int linha);
    void atualizarTotal();
    void limpar();

    shell::IContextoDoMenu &m_contexto;
    std::optional<DocumentoDoCaixa> m_documento;
    QList<PagamentoDoCaixa> m_lista;
    QList<std::pair<int, QString>> m_tipos;
    bool m_preenchendo = false;
};

} // namespace vx::finance::forms
