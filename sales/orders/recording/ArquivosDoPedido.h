#pragma once

#include "sales/orders/recording/PedidoParaGravar.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace vx::sales::pedidos {

// One line of a work file by field name (the names of the screen's columns
// the line is made of): numbers as Currency or integers, texts, dates. A
// field the line leaves out is written as 0 or blank.
using CamposDaLinha = QHash<QString, QVariant>;

// A field at a fixed place of a work-file line.
struct CampoFixo
{
    enum class Tipo { Numero, Texto, Data };
    const char *nome;
    int inicio;                       // position, from 1
    Tipo tipo;
    int inteiros;                     // numbers: digits before the comma; texts: width
    int decimais = 0;
    // What the reader does with the field: takes it back (a line where it
    // cannot be read is refused), leaves it (the register's figure of today
    // is taken instead), or takes it when it can (the link between a row and
    // its raw materials; the prices of a row priced by its formula; a raw
    // material's quantity with four decimals). A
    // number too wide for its place is written there as the place's largest
    // one, so that the fields after it keep their places; one the reader
    // takes back, always or when it can, follows the laid-out fields whole.
    enum class Leitura { Restaurado, Ignorado, SeLegivel };
    Leitura leitura = Leitura::Restaurado;
    // A figure whose decimals beyond its place's count still matter (the
    // factor of a unit, which the stock is written off by: a gram of a kilo
    // is 0,001) follows the laid-out fields whole, as a too-wide one does,
    // when its place would round them away.
    bool todasAsCasas = false;
    int largura() const;
};

// The three work files of an unfinished order of order screen `tela`, in
// the Vendrix home: "itens" + NNN + ".sys" (498-character lines, one per
// item row), "formula" + NNN + ".sys" (451-character lines, one per raw
// material of a row) and "caixa" + NNN + ".sys" (54-character lines, one
// per lot box). Windows-1252, CR LF after every line, numbers zero-padded
// with a decimal comma. Each file is replaced whole through a temporary
// file that reaches the disk before it takes the name, so a crash leaves
// the old file or the new one. A negative number keeps its field's width
// with the sign in its first position, and a text is cut to its width, so
// that every field stays where its readers look for it. A figure the reader
// takes back that is too wide for its place (a price of R$ 100.000,00, a
// seven-digit product code) follows the line's last field as a blank,
// the field's position, "=" and the figure, one pair for each such field, as
// does a unit factor with more decimals than its place keeps; a line whose
// figures fit has exactly its width.
class ArquivosDoPedido
{
public:
    explicit ArquivosDoPedido(int tela, QString pasta = {});

    QString caminhoDosItens() const;
    QString caminhoDaFormula() const;
    QString caminhoDaCaixa() const;
    QString caminhoDaSugestao() const;   // "VendSug" + NNN + ".sys", the sales-suggestion file

    static const QList<CampoFixo> &CamposDoItem();
    static const QList<CampoFixo> &CamposDaFormula();
    static const QList<CampoFixo> &CamposDaCaixa();
    static constexpr int LarguraDoItem = 498;
    static constexpr int LarguraDaFormula = 451;
    static constexpr int LarguraDaCaixa = 54;

    // A line built from its fields, and read back; reading a field that
    // is not what its place holds raises vx::Error naming it.
    static QString Linha(const QList<CampoFixo> &campos, const CamposDaLinha &valores);
    static CamposDaLinha Ler(const QList<CampoFixo> &campos, const QString &linha);
    // The line of a lot box, and the box a line holds.
    static QString LinhaDaCaixa(const CaixaDoPedido &caixa);
    static CaixaDoPedido LerCaixa(const QString &linha);
    // A product's description as an item line holds it and the reader
    // takes it back: what the code page lacks as "?", a control character
    // as a blank, cut to its place and trimmed.
    static QString DescricaoNoArquivo(const QString &descricao);

    // The item and formula files from the order's rows and raw materials.
    // With no item row nothing is written and the files stay as they are;
    // the formula file is written even without a line.
    void gravaTxt(const QList<CamposDaLinha> &itens, const QList<CamposDaLinha> &formulas) const;
    // The lot-box file; an order without boxes has no box file, so that
    // boxes of an earlier order never come back into a later one.
    void gravaCaixa(const QList<CaixaDoPedido> &caixas) const;
    // The boxes of the file; a line that cannot be read is left out.
    QList<CaixaDoPedido> lerCaixa() const;
    // The item lines and the formula lines as stored (none when the file is
    // missing), each read into its fields; an item line whose product code
    // or company is no number ends the reading with that error (the lines
    // before it are kept in `itens`), other unreadable lines are left out;
    // a formula line that cannot be read is counted in `formulasIlegiveis`;
    // a raw material's quantity comes with the four decimals of its copy at
    // 294-302 when that copy agrees with its two-decimal place.
    struct Lidos
    {
        QList<CamposDaLinha> itens;
        QList<CamposDaLinha> formulas;
        QList<QString> formulasIlegiveis;
        QString erro;
    };
    Lidos lertxt() const;

    // The order was recorded: its item, formula, box and suggestion files go.
    void ApagarAposGravar() const;
    // The last item row was deleted: the item and formula files go.
    void ApagarItens() const;

private:
    QString caminho(const char *nome) const;
    QString m_pasta;
    int m_tela;
};

} // namespace vx::sales::pedidos
