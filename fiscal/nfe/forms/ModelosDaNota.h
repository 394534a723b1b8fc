#pragma once

#include "fiscal/nfe/emissao/RegrasDaNota.h"

#include <QAbstractTableModel>

namespace vx::nfe {

// Texts of amounts as the invoice screen shows them: ",0.00" (two places),
// ",0.00##" (two to four), ",0.##" (up to two); "0.00#" and the like
// without the thousands mark.
QString FormatarValor(Currency v, int minimo, int maximo, bool agrupar = true);
// A typed amount in the user's format ("1.234,56", "12"); nothing for text that is no number.
std::optional<Currency> LerValor(const QString &texto);

// The header of the invoice as one row, one column per field the screen binds.
class CabecalhoDaNotaModel final : public QAbstractTableModel
{
public:
    enum Coluna {
        cfop, cdcli, emis, dtsai, hrsai, cdtrs, tpfre, vlfre, vldes, vlDescICMS, percDescICMS, vlDescPIS,
        percDescPIS, vlDescCOFINS, percDescCOFINS, vlpro, CatotalNota, base, icms, basesu, icmssu, vlipi, peso,
        vlseg, vldesp, qtvol, especie, marca, placa, numof, obsnota, vldescPisCofins, vldesCamb, NumeroDeColunas
    };

    explicit CabecalhoDaNotaModel(RegrasDaNota &regras, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : NumeroDeColunas; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Text in the user's format; a text equal to what is shown changes
    // nothing (so a shown rounding never replaces the value it rounds).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // The rules changed the header: every bound field shows it again.
    void atualizar();

private:
    RegrasDaNota &m_regras;
};

// The invoice items as the grid shows them, in the grid's column order.
class ItensDaNotaModel final : public QAbstractTableModel
{
public:
    enum Coluna {
        cditem, cest, codcla, deitem, und, peso, qtde, preco, totpro, codcst, cfop, picms, AliqIPI, vICMS, bcICMS,
        barcodeit, NrPedCMP, SeqPed, bcST, vST, rest_icms, IPI, cclass_trib, cst_ibs_cbs, aliq_ibs, aliq_cbs, vIBS,
        vCBS, NumeroDeColunas
    };

    explicit ItensDaNotaModel(RegrasDaNota &regras, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : NumeroDeColunas; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Editing a cell posts the row through the item rules; false when the
    // text is not a value of the column.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // The field name of a column, as the fill-down copies it.
    static QString campo(int coluna);
    // The characters a text column's cell takes (0: no limit of its own):
    // the unit, CEST and classification go to the product register's
    // columns of that width, the description to the invoice's.
    static int tamanhoDoTexto(int coluna);
    // The value of a cell as the row holds it, numbers in invariant text
    // (a price with its six places), for the fill-down.
    QVariant valor(const QModelIndex &index) const;
    // A new row with the item code, posted as the user inserts it; false
    // when no company has the item (nothing is added then).
    bool incluirItem(int codigo);
    // A blank row under the items whose code the user types (only its code
    // is editable): the code typed is posted as the user inserts it; one no
    // company has leaves the blank row as it was typed. It goes with the
    // next change of the items or by `soltarLinhaNova`.
    void abrirLinhaNova();
    void soltarLinhaNova();
    bool ehLinhaNova(int linha) const { return m_linhaNova && std::size_t(linha) == m_regras.itens.size(); }
    // The blank row is open and no code was typed on it.
    bool linhaNovaEmBranco() const { return m_linhaNova && m_codigoDigitado.isEmpty(); }
    // The rules changed the items.
    void atualizar();
    // The last value put into a row was refused by its rules (the row went
    // back to what it held, the model reset as for one accepted).
    bool recusouOUltimoValor() const { return m_recusouOUltimoValor; }

private:
    // The item of that code appended and posted as the user inserts it; taken away again when refused.
    bool gravarItemNovo(int codigo);
    RegrasDaNota &m_regras;
    bool m_linhaNova = false;
    bool m_recusouOUltimoValor = false;
    QString m_codigoDigitado;
};

} // namespace vx::nfe
