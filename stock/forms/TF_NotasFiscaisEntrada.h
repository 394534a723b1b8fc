#pragma once

#include "core/util/QtForward.h"
#include "stock/purchasing/RecebimentoDeNota.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Notas Fiscais de Entrada" in goods-receipt mode (Tag 2): the invoices
// other stores issued to the logged company, for goods receipt to take one
// over. Enter on a numbered row chooses it and closes the picker; closing
// hides it, and goods receipt shows the same picker again next time.
class TF_NotasFiscaisEntrada : public QDialog
{
public:
    explicit TF_NotasFiscaisEntrada(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // The search of "OK".
    void Pesquisar();
    // The invoice chosen with Enter, if any.
    const std::optional<TransferenciaListada> &Escolhida() const { return m_escolhida; }

    QLineEdit *Edit1 = nullptr, *Ini = nullptr, *Fin = nullptr, *EditNF = nullptr;
    QPushButton *btOK = nullptr, *btItens = nullptr, *btFechar = nullptr;
    QTableWidget *grade = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void escolher();
    void mostrarItens();

    shell::IContextoDoMenu &m_contexto;
    QList<TransferenciaListada> m_lista;
    std::optional<TransferenciaListada> m_escolhida;
};

} // namespace vx::stock
