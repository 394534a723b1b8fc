#pragma once

#include <functional>

#include "registers/customers/ListaDeClientes.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>

#include <memory>
#include <optional>

namespace vx::registers {

// The customer list for a grid: the first page on load, the next ones as
// the view asks (canFetchMore / fetchMore), so a filter of 200,000 rows
// shows at once.
class ModeloDaListaDeClientes final : public QAbstractTableModel
{
public:
    ModeloDaListaDeClientes(int tamanhoDaPagina, QObject *dono = nullptr);

    // Starts over with a new list and filter, reading the first page.
    void Carregar(std::unique_ptr<ListaDeClientes> lista, const FiltroDeClientes &filtro);
    // One customer alone.
    void MostrarCliente(std::unique_ptr<ListaDeClientes> lista, int cdcli, TipoDeData tipoData);
    // The filter the rows shown were read with (not what the panel holds
    // now); none while one customer is shown alone.
    std::optional<FiltroDeClientes> FiltroDaLista() const;
    // The rows read so far (all of them while one customer is shown alone).
    const QList<QVariantList> &LinhasLidas() const { return m_linhas; }
    // A row taken out of the grid only (the customer shown alone).
    void RemoverLinha(int linha);
    // A customer taken out of the list until it is read again: his row, or
    // his place among the rows not read yet.
    void RemoverCliente(int cdcli, int cdemp);
    // The customers the list holds, in its order: the rows read (a row added
    // and not written yet aside) and those of the pages still to read.
    // vx::Error when they cannot be read.
    QList<ListaDeClientes::Chave> ChavesDaLista();

    // A row added in the grid, at `linha`, for a customer of company
    // `cdemp`: active ("S") and not guaranteed ("N"); its cells take what is
    // typed, written only when the row is left (GravarLinhaNova). One at a
    // time; returns its row.
    int NovaLinha(int linha, const QVariant &cdemp);
    // The row added in the grid and not yet written, or -1.
    int LinhaNova() const { return m_nova; }
    // The row added left: written as a new customer (stamped `agora`) and
    // shown as stored, or dropped when nothing was typed into it. A row the
    // register would refuse (a required field blank) stays, unwritten, and
    // AoRecusar tells why; false then.
    bool GravarLinhaNova(const QDateTime &agora);
    // The row added dropped, nothing written (Esc).
    void DescartarLinhaNova();

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    // The grid edits a customer's own columns in place; each change is saved
    // at once, and a refused one is told through AoRecusar and left unsaved.
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    // Columns the user may not change (by title-less column name).
    void setSomenteLeitura(const QStringList &colunas) { m_somenteLeitura = colunas; }
    std::function<void(const QString &motivo)> AoRecusar;
    // A page that cannot be read as the grid scrolls: the list ends there
    // and this is told why.
    std::function<void(const QString &motivo)> AoFalhar;
    bool canFetchMore(const QModelIndex &pai) const override;
    void fetchMore(const QModelIndex &pai) override;

    // The value of a column of a row, by the column's name.
    QVariant valor(int linha, const QString &coluna) const;
    // The grid column shown bold (the sort column).
    void setColunaDeOrdem(const QString &coluna);
    // The grid's columns in display order, as column names.
    static const QStringList &ColunasDaGrade();
    // The colour of a legend group (ListaDeClientes::GrupoDaLegenda): the
    // rows' text and the legend's swatches alike; black for no group.
    static QColor CorDoGrupo(int grupo);

private:
    void fechar();
    std::unique_ptr<ListaDeClientes> m_lista;
    FiltroDeClientes m_filtro;
    QList<QVariantList> m_linhas;
    int m_tamanho;
    bool m_fim = true;
    bool m_clienteSozinho = false;
    // Rows read from the list's pages: where the next page starts (a row
    // added in the grid is not one of them).
    // The customers past the first page, read when first needed; m_lidas
    // counts those already read into rows.
    QList<ListaDeClientes::Chave> m_chaves;
    bool m_temChaves = false;
    int m_lidas = 0;
    QSet<ListaDeClientes::Chave> m_fora; // taken out until the next read
    ListaDeClientes::Chave chaveDa(int linha) const;
    void lerChaves();
    int m_nova = -1;
    bool m_novaDigitada = false;
    QString m_ordem = QStringLiteral("decli");
    QStringList m_somenteLeitura;
};

} // namespace vx::registers
