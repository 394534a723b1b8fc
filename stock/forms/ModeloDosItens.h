#pragma once

#include "stock/purchasing/NotaDeEntrada.h"

#include <QAbstractTableModel>

#include <functional>

namespace vx::stock {

// The note's item lines as the two grids of "Corpo da Nota" show them: one
// column per line field, in the lower grid's order, then the upper grid's.
// Editing a cell changes the line and hands it to `lancar` (the screen's
// posting rules), with whether a price was typed and the sale price the
// line had before.
class ModeloDosItens : public QAbstractTableModel
{
public:
    using Lancar = std::function<void(int linha, bool modoPreco, Currency vendaAntes)>;

    ModeloDosItens(QList<LinhaDaNota> &linhas, Lancar lancar, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The same as typing the value into the cell, the line posted at once.
    bool editar(int linha, int coluna, const QString &valor);

    // The column of a line field ("cditem", "preco" …), -1 when unknown
    // (the shown one for a field that also has a hidden column).
    static int coluna(const QString &campo);
    static QString campo(int coluna);
    // A column of the lower grid's order that the grid never shows.
    static bool oculta(int coluna);
    // Whether the column holds a number (F7 copies those and the CST).
    static bool numerica(int coluna);
    // The columns of the lower grid and of the upper one.
    static QList<int> colunasDeBaixo();
    static QList<int> colunasDeCima();
    // The text of the cell as the grid shows it and F7 copies it.
    QString texto(int linha, int coluna) const;

    void recarregar();

private:
    QList<LinhaDaNota> &m_linhas;
    Lancar m_lancar;
    bool aplicar(int linha, int coluna, const QString &valor, bool &modoPreco, Currency &vendaAntes);

    // The lines the grids know of.
    qsizetype m_mostradas = 0;
};

// Money and rates as the screen writes them: two decimals at least, four at
// most ("1.000,00", "33,3333").
QString FormatarValor(Currency valor);

} // namespace vx::stock
