#pragma once

#include "core/entities/TT_VENDAS.h"
#include "core/util/QtForward.h"
#include "sales/counter/PedidosDoPdv.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Consulta": the open orders of the sales desk that the counter imports.
// F1 reads the list again, F2 finds an order by its number, F3 lists another
// company's, F4 opens the open tabs, Enter chooses, Esc leaves choosing
// nothing. A user holding the product register's right may correct a
// product's CST, NCM and CEST from the items grid.
class Tf_consPedPDV final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_consPedPDV(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // The chosen order as read by its key; a record whose AUTOCOD_V is not
    // positive when the dialog was left without choosing.
    TT_VENDAS execute();
    const TT_VENDAS &escolhido() const { return m_escolhido; }

    void FormShow();
    void AtualizarConsulta();   // F1
    void EncontrarPedido();     // F2
    void PedidosDeOutraEmpresa(); // F3
    void ComandasEmAberto();    // F4
    void Escolher();            // Enter
    void CheckBox1Click();
    void DataSource1DataChange();
    // The edited row of the items grid left: the product corrected.
    void qItensBeforePost(int linha);

    QString EmpresaDaConsulta;
    int troca = 0;
    QString suframa;

    QCheckBox *CheckBox1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QTableWidget *DBGrid2 = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void mostrarPedidos(const QList<PedidoDaConsulta> &pedidos, bool somenteProdutosAtivos = false);
    void mostrarItens(bool somenteProdutosAtivos);
    int empresa() const;
    std::optional<QString> perguntar(const QString &titulo, const QString &rotulo, const QString &proposta);

    shell::IContextoDoMenu &m_contexto;
    ConsultaDePedidos m_consulta;
    QList<PedidoDaConsulta> m_pedidos;
    QList<ItemDoPedido> m_itens;
    TT_VENDAS m_escolhido;
    bool m_podeCorrigir = false;
    bool m_preenchendo = false;
    bool m_mostrado = false;
    QSet<int> m_editadas;
};

} // namespace vx::sales
