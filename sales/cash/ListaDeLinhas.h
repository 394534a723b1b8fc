#pragma once

#include "core/util/Currency.h"

#include <QAbstractListModel>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vx {
class TT_ITENS;
}

namespace vx::sales {

// The lines of a sale, of its payments or of a complement picker, as the
// counter, the tabs and the rentals keep them while a sale is open. The
// model is the only store of those lines: the screens write the sale's items
// and the register payments from it, skipping cancelled sale lines. The
// frames only draw it (a cancelled line red and struck out). One list holds
// one kind of line; the index of a line is its position.
class ListaDeLinhas : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Tipo { Venda, Pagamento, Complemento };

    struct Linha
    {
        Tipo tipo = Tipo::Venda;
        // Sale line (TFramePDV)
        int idFrame = 0;
        int seq = 0;
        int cditem = 0;
        QString deitem;
        QString und;
        double qtd = 0;
        Currency Preco;
        Currency Total;
        int cdven = 0;
        int cdemp = 0;
        bool cancelado = false;
        // Payment line (TFramePagPDV)
        int cdtpg = 0;
        QString detpg;
        Currency valor;
        int parcelas = 0;
        // Complement tile (TFrameItem)
        QString pathfoto;
        bool selecionado = false;
    };

    // The texts the frames show, one role per label.
    enum Papel {
        PapelItem = Qt::UserRole + 1, // lbItem
        PapelCodigo,                  // lbcditem / lblCodigo
        PapelDescricao,               // lbdeitem / lblDescricao
        PapelQuantidade,              // lbqtd
        PapelUnidade,                 // lbundven
        PapelPreco,                   // lbpreco
        PapelTotal,                   // lbtotal
        PapelTipoPagamento,           // lbdetpg
        PapelValor,                   // lbvalor
        PapelCancelado,
        PapelSelecionado,
        PapelFoto,
    };

    explicit ListaDeLinhas(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A sale line. `ValorTotalInformado` below 0 makes the list compute the
    // total: quantity times price, rounded to 4 decimals, truncated to cents.
    void AddItemPDV(int seq, int cditem, const QString &deitem, double preco, double qtd, const QString &und, int cdven,
                    int cdemp, double ValorTotalInformado);
    void AddPagPDV(int cdtpg, const QString &detpg, double valor, int Parcelas);
    void AddComplemento(int cditem, const QString &deitem, const QString &pathfoto);

    // Marks the sale line at `Item` cancelled and returns its total text
    // ("R$ 12,50"); empty when there is no line there. A cancelled line stays.
    QString cancelarItem(int Item);
    // A new product record of the line at `Item` (QTEMBITEM carries the
    // quantity); null when there is none.
    std::unique_ptr<TT_ITENS> LocalizarItem(int Item) const;
    // A new product record of every line of that code, cancelled ones too:
    // description, unit and price of the last, QTEMBITEM the sum of the
    // quantities; CDITEM 0 when none matches. A code that is not a number
    // raises vx::Error once the list has a line.
    std::unique_ptr<TT_ITENS> LocalizarItem(const QString &cditem) const;
    void DeleteAll();

    // A complement tile clicked: toggles it. Checking one more than
    // `MaxComp` leaves it unchecked and returns the limit message.
    std::optional<QString> AlternarSelecao(int Item, int MaxComp);
    int selecionados() const;

    const Linha &linha(int i) const { return m_linhas.at(size_t(i)); }
    int quantidade() const { return int(m_linhas.size()); }

    // ",0.00##": thousands grouped, two to four decimals.
    static QString FormatoQuantidade(Currency valor);
    static QString MensagemDoLimite(int MaxComp);

private:
    void acrescentar(Linha l);
    std::vector<Linha> m_linhas;
};

} // namespace vx::sales
