#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/RequisicaoEntreLojas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// What the requisition dialog reads and writes of the sales-order screen
// that opens it with Tag 3; that screen implements it.
class ITelaDoPedidoDaRequisicao
{
public:
    virtual ~ITelaDoPedidoDaRequisicao();
    virtual Currency QTDSolicitada() const = 0; // the quantity wanted on the order line
    virtual bool PeloCodigo() const = 0;        // the line was entered by code
    virtual void DefinirAutorizaSN(bool autorizaSN) = 0;
};

// "Requisição entre lojas": the item's available balance in the own store
// and in the distribution centres, and the quantity the user asks of each.
// Writes nothing: the caller reads Lojas() afterwards and makes one line per
// store with a quantity above 0.
class TF_ReqVendas : public QDialog
{
public:
    TF_ReqVendas(shell::IContextoDoMenu &contexto, qint64 cditem, qint64 empitem, qint64 cdemp,
                 QWidget *parent = nullptr);
    // Opened by its registered name: the properties "cditem", "empitem",
    // "cdemp" (the logged company when not set) and "Tag" are read when it
    // is shown; with Tag 3 the opener's ITelaDoPedidoDaRequisicao gives the
    // order line's fields.
    TF_ReqVendas(shell::IContextoDoMenu &contexto, QWidget *parent);
    void Carregar(qint64 cditem, qint64 empitem, qint64 cdemp);

    // Tag 3: the sales-order screen (its fields through `pedido`); 1: the
    // formula grid of the product register; 0: other callers.
    void setTag(int tag, ITelaDoPedidoDaRequisicao *pedido = nullptr);
    const QList<LojaDaRequisicao> &Lojas() const { return m_lojas; }
    Currency qtdePend() const { return m_qtdePend; }
    std::optional<Currency> Embalagens() const { return m_embalagens; }

    // A quantity typed for row `linha`, with the rules of posting and of
    // leaving the box.
    void DigitarQuantidade(int linha, const QString &texto);
    void Sair(); // "&Sair": nothing is asked

    QTableWidget *grade = nullptr;
    QLabel *Label2 = nullptr, *Qtde = nullptr, *lblAviso = nullptr;
    QPushButton *btOk = nullptr, *btSair = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrar();
    void linhaAtual(int linha);

    shell::IContextoDoMenu &m_contexto;
    QList<LojaDaRequisicao> m_lojas;
    int m_tag = 0;
    ITelaDoPedidoDaRequisicao *m_pedido = nullptr;
    Currency m_qtdePend;
    std::optional<Currency> m_embalagens;
    bool m_mostrando = false;
    bool m_carregado = true;
};

} // namespace vx::stock
