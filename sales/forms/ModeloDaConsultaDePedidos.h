#pragma once

#include "core/db/ConnectionInfo.h"
#include "sales/orders/consultation/ConsultaDePedidos.h"

#include <QAbstractTableModel>
#include <QThread>

#include <memory>
#include <optional>

namespace vx {
class Session;
}

namespace vx::sales {

// Lives on the model's thread: its connection is opened there on first use
// and closed there when the thread ends.
class LeitorDaConsulta final : public QObject
{
    Q_OBJECT
public:
    explicit LeitorDaConsulta(TVendrixDbConnectionInfo conexao);
    ~LeitorDaConsulta() override;

    void Pagina(quint64 geracao, const consulta::Clausula &clausula, consulta::OrdemDaLista ordem,
                const std::optional<consulta::ChaveDaPagina> &depois, int quantidade);
    void Totais(quint64 geracao, const consulta::Clausula &clausula, bool somarLoja);

signals:
    void PaginaPronta(quint64 geracao, const QList<QVariantList> &linhas);
    void TotaisProntos(quint64 geracao, const vx::sales::consulta::TotaisDaConsulta &totais);
    void Falha(quint64 geracao, const QString &mensagem);

private:
    Session &sessao();

    TVendrixDbConnectionInfo m_conexao;
    std::unique_ptr<Session> m_sessao;
};

// The order consultation's grid: pages read by key on a worker thread with
// its own connection, the first one at once and the next ones as the view
// scrolls, and the figures from their aggregate after the first page, so
// neither a year of orders nor its totals freeze the screen. A new
// consultation drops the answers still coming for the previous one.
class ModeloDaConsultaDePedidos final : public QAbstractTableModel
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

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &pai) const override;
    void fetchMore(const QModelIndex &pai) override;

    // A list column of a row, by name.
    QVariant valor(int linha, const QString &coluna) const;
    bool carregando() const { return m_pedindo; }
    bool primeiraPaginaLida() const { return m_primeiraLida; }

signals:
    void PaginaLida();
    void TotaisLidos(const vx::sales::consulta::TotaisDaConsulta &totais);
    void Falhou(const QString &mensagem);

private:
    void pedirPagina();
    void receberPagina(quint64 geracao, const QList<QVariantList> &linhas);
    void receberTotais(quint64 geracao, const consulta::TotaisDaConsulta &totais);
    void receberFalha(quint64 geracao, const QString &mensagem);

    QThread m_thread;
    LeitorDaConsulta *m_leitor = nullptr;
    int m_tamanho;
    quint64 m_geracao = 0;
    consulta::Clausula m_clausula;
    consulta::OrdemDaLista m_ordem = consulta::OrdemDaLista::Pedido;
    bool m_somarLoja = false;
    QList<QVariantList> m_linhas;
    bool m_fim = true, m_pedindo = false, m_primeiraLida = false, m_totaisPedidos = false;
};

} // namespace vx::sales
