#pragma once

#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/VisaoRapidaDeProdutos.h"
#include "core/util/QtForward.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::app::forms {

// The rows of the quick view, fetched a page at a time as the grid scrolls
// (the count comes first, so the grid knows how many there are). Editing a
// cell writes its row at once through the row save.
class ModeloDaVisaoRapida final : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int TamanhoDaPagina = 200;

    ModeloDaVisaoRapida(shell::VisaoRapidaDeProdutos &regras, shell::ContextoDaVisaoRapida contexto,
                        QObject *parent = nullptr);

    void Abrir(const shell::FiltroDeProdutos &filtro);
    int Total() const { return m_total; }
    // The field of each grid column, in the grid's order.
    static const QStringList &Campos();
    static int ColunaDoCampo(const QString &campo);
    shell::LinhaDaVisaoRapida &Linha(int r) { return m_linhas[r]; }
    QList<shell::LinhaDaVisaoRapida> &Linhas() { return m_linhas; }
    // Reads the rows of the last opening again; nothing while closed.
    void Recarregar();
    // The query closed: no rows and nothing more to fetch until the next opening.
    void Fechar();
    bool Aberto() const { return m_aberto; }
    // No cell is written without the product register's right; with it, the
    // description and the prices need their own rights as well.
    void DefinirDireitos(bool alterarProdutos, bool alterarPrecos, bool alterarDescricao);
    bool SomenteLeitura(int coluna) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    shell::VisaoRapidaDeProdutos &m_regras;
    shell::ContextoDaVisaoRapida m_contexto;
    shell::FiltroDeProdutos m_filtro;
    QList<shell::LinhaDaVisaoRapida> m_linhas;
    int m_total = 0;
    bool m_aberto = false;
    // Read-only until the rights are applied at the opening.
    bool m_alterarProdutos = false, m_alterarPrecos = false, m_alterarDescricao = false;
};

// The page "saldoest" of the main form: the product grid with its keys.
class TVisaoRapida final : public QWidget
{
    Q_OBJECT
public:
    TVisaoRapida(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TVisaoRapida() override;

    QLabel *Label3 = nullptr;
    QLineEdit *dbDescricaoFat = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloDaVisaoRapida &Modelo() { return *m_modelo; }

    void Abrir(const shell::FiltroDeProdutos &filtro);
    // The product filter, shown modally; the view opens on what it hands
    // back, and stays as it was when it is left with "Sair" or Esc.
    void Filtrar();
    // Closes the query (the main form's "Fechar"): the grid is left empty.
    void Fechar();
    // The price columns shown, and the cells editable, by the user's rights:
    // no cell without "Cadastro de Produtos" (the bulk keys ask it too), the
    // prices and the description only with theirs as well ("Alterar Preços no
    // Cadastro de Itens", "Cadastro de Produtos - Alterar Descrição"); the
    // wholesale price only in a wholesale company. Applied at every opening.
    void AplicarDireitos();
    // The keys of the grid; true when the key was used.
    bool DBGrid1KeyDown(int tecla);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // `antes` sets the screen's properties; `depois` reads them when the
    // screen was accepted.
    void abrirTela(const QString &classe, const QString &caption, const std::function<void(QWidget *)> &antes = {},
                   const std::function<void(QWidget *)> &depois = {});
    void alterarMarcadas(const QString &coluna, const shell::PedidoDeConsulta &consulta, const QString &pergunta);
    void copiarParaTodas();
    // F6: every product of the query, not only the pages read so far, in
    // the export dialog with the fields marked for export.
    void exportar();
    QList<QPair<int, int>> marcadas() const;
    shell::ContextoDaVisaoRapida contexto() const;

    shell::IContextoDoMenu &m_ctx;
    std::unique_ptr<shell::VisaoRapidaDeProdutos> m_regras;
    std::unique_ptr<ModeloDaVisaoRapida> m_modelo;
    bool m_tratandoTecla = false;
};

} // namespace vx::app::forms
