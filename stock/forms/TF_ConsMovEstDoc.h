#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ConsultaDeMovimentos.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Consulta de Movimentação de Estoque": the posted stock documents, one
// row per document, on the tabs "Entradas" and "Saídas". "Impor&tar" hands
// the chosen document's items to `importar` (hidden when none is set).
class TF_ConsMovEstDoc : public QDialog
{
public:
    explicit TF_ConsMovEstDoc(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    std::function<void(const QList<ItemDoDocumento> &)> importar;
    // The documents the active tab lists.
    const QList<DocumentoDeEstoque> &Documentos() const;

    void Ok();
    void Itens();
    void Importar();

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *dtIni = nullptr, *dtFin = nullptr;
    QComboBox *cbemp = nullptr;
    QTableWidget *gradeEntradas = nullptr, *gradeSaidas = nullptr;
    QPushButton *btOk = nullptr, *btItens = nullptr, *btImportar = nullptr, *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTableWidget *gradeAtual() const;
    const DocumentoDeEstoque *documentoAtual() const;

    shell::IContextoDoMenu &m_contexto;
    // What each tab lists, entries and exits apart: a tab's rows name the
    // documents of its own last query.
    QList<DocumentoDeEstoque> m_entradas, m_saidas;
};

// "Visuzalizar Itens - Movimentação de Estoque": the items of one document.
class TF_ItensMovEst : public QDialog
{
public:
    TF_ItensMovEst(shell::IContextoDoMenu &contexto, const QList<ItemDoDocumento> &itens, QWidget *parent = nullptr);

    QTableWidget *grade = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<ItemDoDocumento> m_itens;
};

} // namespace vx::stock
