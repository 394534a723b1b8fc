#pragma once

#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/QtForward.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::app::forms {

// The rows of a lookup as the grid shows them: the requested columns under
// their titles, pages read as the grid scrolls, every second row tinted.
class TModeloDaConsulta final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModeloDaConsulta(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // `formatos`: at the index of `campos`, as PedidoDeConsulta::formatos.
    void Definir(shell::PesquisaDaConsulta *pesquisa, const QStringList &campos, const QStringList &titulos,
                 const QStringList &formatos = {});
    // After a search or a close of the result.
    void Recarregar();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    shell::PesquisaDaConsulta *m_pesquisa = nullptr;
    QList<int> m_colunas; // result column of each grid column
    QStringList m_titulos;
    QStringList m_formatos;
    int m_linhas = 0;
};

// The text a grid cell shows for a value of no known column type
// (shell::TextoNaConsulta); the grid itself shows each cell by its column's type.
QString TextoDaCelula(const QVariant &valor);

// The F2 lookup of every screen. One instance serves the whole program;
// each call rebuilds its columns. Search box, grid, "&Confirmar" and
// "&Cancelar"; Enter in the box searches and moves to the grid, Enter in the
// grid moves to "&Confirmar", "9" in the grid goes back to the box.
class TConsulta final : public QDialog
{
    Q_OBJECT
public:
    explicit TConsulta(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TConsulta() override;

    // Shows the lookup modally; the chosen row's value of the return column
    // (empty when nothing was chosen) and, in company mode, its company.
    // A request that cannot run raises vx::Error before the dialog shows.
    shell::ResultadoDaConsulta Execute(const shell::PedidoDeConsulta &pedido);

    void Pesquisar();
    void AjustarLarguraDasColunas();

    QString termo;
    QString cdemp;

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QTableView *DBGrid1;
    QLabel *StaticText8;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

    // Company mode for the showing (1) or not (0); every close ends it.
    int tag() const { return m_tag; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int r) override;

private:
    void fecharResultado();
    void BitBtn2Click();

    shell::IContextoDoMenu &m_contexto;
    std::unique_ptr<shell::PesquisaDaConsulta> m_pesquisa;
    TModeloDaConsulta *m_modelo;
    shell::ResultadoDaConsulta m_resultado;
    int m_tag = 0;
    bool m_clicarbotao = false;
};

} // namespace vx::app::forms
