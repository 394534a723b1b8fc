#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QMetaType>
#include <QVariant>

namespace vx::shell {

// One row of the product quick view ("saldoest"): a product of a company
// as the grid shows and edits it.
struct LinhaDaVisaoRapida
{
    int cditem = 0;
    int cdemp = 0;
    QString ativosn, deitem, undven, mrcitem, codcst, clasfis, cest, barcodeit, obsitem, cod_do_fab, defat, locfotitem;
    double pesobr = 0, qtembitem = 0, eminitem = 0, sldatual = 0;
    int cdgruit = 0, subgru = 0, cdfor = 0;
    Currency valcmp, custo, margem, preco, precomin, precoatac, percom, pcomprcmin;
    QDateTime dataultent, dtalteracao;

    // preco / custo × 100 when both are not zero.
    std::optional<Currency> Markup() const;
};

// The five prices of a row when its edit began.
struct PrecosAntigos
{
    Currency valcmp, custo, preco, precomin, precoatac;
};

// The prices written: each one that is not above zero takes the one before
// it in the chain (purchase value 1).
struct CadeiaDePrecos
{
    Currency valcmp, custo, preco, precomin, precoatac;
};

// The product filter's conditions, handed to the page as data: each column
// one of the page's own, each value bound.
struct CondicaoDeProduto
{
    // Diferente compares text, a null counting as empty; EmLista takes a
    // QVariantList, and an empty list matches nothing.
    enum class Operador : std::uint8_t { Igual, Contem, ComecaCom, MaiorOuIgual, MenorOuIgual, Diferente, EmLista };
    QString coluna;
    Operador operador = Operador::Igual;
    QVariant valor;
};
struct FiltroDeProdutos
{
    QList<CondicaoDeProduto> condicoes;
    QString ordem = QStringLiteral("deitem"); // one of the page's columns
    // A store outside the head office's city: the IBGE code of its city,
    // whose price rows (T_CUSTOCID) give the prices, the CST and the dates;
    // a product without one is not listed. 0: the product register's.
    int codibge = 0;
};

// Who edits, and where: the logged company, the cities of the logged
// company and of the head office, the user code of the status bar.
struct ContextoDaVisaoRapida
{
    int empresaLogada = 0;
    int ibgeEmpLog = 0;
    int ibgeMatriz = 0;
    QString usuario;
};

// The rules of the quick view: the rows by pages, the save of one row and
// the changes of many, each in one transaction.
class VisaoRapidaDeProdutos
{
public:
    VisaoRapidaDeProdutos(Session &conexao, const Clock &relogio);

    static constexpr int LimiteDaCopia = 100;

    int Contar(const FiltroDeProdutos &filtro);
    QList<LinhaDaVisaoRapida> Pagina(const FiltroDeProdutos &filtro, int inicio, int quantidade);

    static CadeiaDePrecos Cadeia(const LinhaDaVisaoRapida &linha);
    // The barcode as the page reads and writes it: "0" when empty, without
    // "/", "-" and "\".
    static QString CodigoDeBarras(const QString &codigo);

    // Writes the row: the product (and, outside the head office's city, the
    // city's price row), the price history when a price changed, and the
    // finished products made from it. Nothing for a row without a
    // description (false). A failure rolls everything back and raises
    // vx::Error saying why.
    bool GravarLinha(const LinhaDaVisaoRapida &linha, const PrecosAntigos &antigos, const ContextoDaVisaoRapida &ctx);

    // The columns the marked rows can take a new value in (F3, F5, F8 to F11).
    static bool ColunaDeAlteracaoEmMassa(const QString &coluna);
    // One new value for the marked products (code, company), in one
    // transaction: a row that fails undoes them all.
    void AlterarMarcadas(const QString &coluna, const QString &valor, const QList<QPair<int, int>> &produtos);

    // F7: the value of one column copied to every row given and each row
    // saved, in one transaction. Refused (vx::Error) above LimiteDaCopia
    // rows and on the code, description and barcode columns.
    void CopiarParaTodas(const QString &coluna, const QVariant &valor, QList<LinhaDaVisaoRapida> &linhas,
                         const ContextoDaVisaoRapida &ctx);
    // The columns F7 asks about before copying.
    static bool CopiaPedeConfirmacao(const QString &coluna);
    // The columns the grid may edit and F7 copy.
    static bool ColunaEditavel(const QString &coluna);
    static void DefinirValor(LinhaDaVisaoRapida &linha, const QString &coluna, const QVariant &valor);
    static QVariant Valor(const LinhaDaVisaoRapida &linha, const QString &coluna);

    // What the export of the page (F6) writes: the fields marked for it, in
    // the page's field order, each with its label ("CODIGO", "ULTIMA
    // ENTRADA", ...).
    static const QList<std::pair<QString, QString>> &CamposDaExportacao();
    // A field's value for the export: texts as texts, numbers and money as
    // numbers, dates as dates; MARKUP computed, null when it cannot be.
    static QVariant ValorDaExportacao(const LinhaDaVisaoRapida &linha, const QString &campo);

private:
    void gravar(const LinhaDaVisaoRapida &linha, const PrecosAntigos &antigos, const ContextoDaVisaoRapida &ctx);
    QString onde(const FiltroDeProdutos &filtro, QVariantList &valores) const;

    Session &m_conexao;
    const Clock &m_relogio;
};

} // namespace vx::shell

Q_DECLARE_METATYPE(vx::shell::FiltroDeProdutos)
