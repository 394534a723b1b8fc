/*
 * Declares the dialog for count postings, which keeps the rows of its last query in m_itens for
 * printing and shows the same rows in DBGrid1 for export.
 */
#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ItensInventariados.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Relatório Inventariado": the count postings of a company in a period.
class TF_ConsInventariado : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsInventariado(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Consultar(); // "OK"
    void Imprimir();
    void Excel();
    const QList<ItemInventariado> &Itens() const { return m_itens; }

    QComboBox *cbemp = nullptr;
    QLineEdit *ini = nullptr, *fin = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn2 = nullptr;

private:
    // Borrowed, not owned: the context has to outlive the dialog, whose queries, reports and
    // exports go through it.
    shell::IContextoDoMenu &m_contexto;
    QList<ItemInventariado> m_itens;
};

} // namespace vx::stock
