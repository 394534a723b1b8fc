#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/TabelasDeCodigos.h"

#include <QAbstractTableModel>
#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The rows of a code table as its grid edits them: a row typed or changed
// is pending until it is posted.
class ModeloDaTabelaDeCodigos final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloDaTabelaDeCodigos(const TabelaDeCodigos &tabela, QObject *dono = nullptr)
        : QAbstractTableModel(dono), m_tabela(tabela)
    {
    }

    void Carregar(QList<LinhaDeCodigo> linhas);
    int Acrescentar();
    void Remover(int linha);
    bool Pendente(int linha) const { return m_pendentes.contains(linha); }
    bool HaPendentes() const { return !m_pendentes.isEmpty(); }
    LinhaDeCodigo &Linha(int linha) { return m_linhas[linha]; }
    void Gravada(int linha);
    // The row as read again, nothing of it pending.
    void Repor(int linha, LinhaDeCodigo lida);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    const TabelaDeCodigos &m_tabela;
    QList<LinhaDeCodigo> m_linhas;
    QSet<int> m_pendentes;
};

// One window of the code-table family ("Cadastro de Grupo de Clientes",
// "Cadastro de Departamentos", "::: Cadastro de Bloqueios", "::: Cadastro de
// Tabelas de Preço"): a grid over the whole table. A row is posted when the
// cursor leaves it, on "Salvar" and on closing; a new row shows its stored
// key at once. Insert, or Down past the last row, starts a new row;
// Ctrl+Delete deletes the current one; F2, where the table has a lookup,
// goes to the row chosen in it; "Cancelar", where the table offers it,
// drops what was typed in the current row.
class TF_TabelaDeCodigos final : public QDialog
{
    Q_OBJECT
public:
    TF_TabelaDeCodigos(shell::IContextoDoMenu &contexto, const TabelaDeCodigos &tabela, QWidget *dono = nullptr);
    ~TF_TabelaDeCodigos() override;

    void Abrir();
    void NovoClick();
    // Posts the pending row `linha`; false when it was refused (shown).
    bool Gravar(int linha);
    bool GravarPendentes();
    void ExcluirClick();
    // What was typed in the current row and not yet posted is dropped.
    void CancelarClick();
    // F2: the row chosen in the table's lookup becomes the current one.
    void sbPesquisarClick();

    const TabelaDeCodigos &tabela() const { return m_tabela; }
    QTableView *DBGrid1 = nullptr;
    ModeloDaTabelaDeCodigos *Modelo = nullptr;
    QPushButton *btNovo = nullptr, *btSalvar = nullptr, *btCancelar = nullptr, *btExcluir = nullptr, *btFechar = nullptr;
    // The name of the table's settings account, when it has one.
    QLineEdit *edConta = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void done(int resultado) override;

private:
    void fecharEditor();
    // The grid's row holding that key; -1 when none does.
    int linhaDaChave(int chave);
    // The table's settings account as the settings hold it now (its name
    // kept for the window); none when the table has no such column.
    QVariant conta();

    shell::IContextoDoMenu &m_contexto;
    const TabelaDeCodigos &m_tabela;
    bool m_aberto = false;
    QString m_nomeDaConta;
};

} // namespace vx::registers
