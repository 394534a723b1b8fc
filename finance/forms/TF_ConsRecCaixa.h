#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/RecebimentosDoCaixa.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Caixa - Consulta Recebimentos de Caixa": the payments taken at the
// registers with their sale, type, condition and salesperson.
class TF_ConsRecCaixa final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsRecCaixa(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ConsRecCaixa() override;

    QLineEdit *Edit1, *Edit2, *Edit3, *ini, *fin;
    QLabel *lbemp, *lblTotalDocs, *lblTotal;
    QComboBox *cdvend, *cbfpg, *cbtpg, *cbusu;
    QTableWidget *grade;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;  // Consultar, Imprimir, Excel, Fechar

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The salesperson, condition or type list read again, the chosen code
    // kept when it is still there.
    void encherLista(QComboBox *lista);
    // The period, type, salesperson, condition and register as the report heads them.
    QStringList filtrosEscolhidos() const;

    shell::IContextoDoMenu &m_contexto;
    QList<RecebimentoDoCaixa> m_linhas;
    // The filters of the query that listed m_linhas: the report heads those
    // rows with them, whatever is chosen since.
    QStringList m_filtrosListados;
    bool m_mostrado = false;
};

} // namespace vx::finance::forms
