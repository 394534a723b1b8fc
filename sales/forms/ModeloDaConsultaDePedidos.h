#pragma once

#include "core/db/ConnectionInfo.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/consultation/ConsultaDePedidos.h"

#include <QIdentityProxyModel>

namespace vx {
class ModeloPaginado;
}

namespace vx::sales {

// The order consultation's grid over a ModeloPaginado: pages read by key on
// a worker thread with its own connection, the first one at once and the
// next ones as the view scrolls, and the figures from their aggregate after
// the first page, so neither a year of orders nor its totals freeze the
// screen. A new consultation drops the answers still coming for the
// previous one. What it adds is how the orders look: money and dates as
// the grid shows them, the status colours, stripes and the bold exchange.
class ModeloDaConsultaDePedidos final : public QIdentityProxyModel
{
    Q_OBJECT
public:
    ModeloDaConsultaDePedidos(TVendrixDbConnectionInfo conexao, int tamanhoDaPagina, QObject *dono = nullptr);
    ~ModeloDaConsultaDePedidos() override;

    void Carregar(const consulta::Clausula &clausula, consulta::OrdemDaLista ordem, bool somarVendedorLoja);
    // The clause of the last consultation.
    const consulta::Clausula &clausula() const { return m_clausula; }
    void Limpar();

    // The grid's columns: list column and title.
    static const QList<std::pair<QString, QString>> &ColunasDaGrade();

    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;

    // How the selected row is painted: navy with white text, never bold (an
    // exchange included), and a cancelled order's text grey even there.
    CoresDaLinha CoresDaSelecao(int linha, bool selecionada) const;

    // A list column of a row, by name.
    QVariant valor(int linha, const QString &coluna) const;
    // A row shown with fields the screen itself just changed (column → value).
    void AlterarNaLinha(int linha, const QVariantMap &colunas);
    bool carregando() const;
    bool primeiraPaginaLida() const;

signals:
    void PaginaLida();
    void TotaisLidos(const vx::sales::consulta::TotaisDaConsulta &totais);
    void Falhou(const QString &mensagem);

private:
    ModeloPaginado *m_paginas;
    consulta::Clausula m_clausula;
};

} // namespace vx::sales
