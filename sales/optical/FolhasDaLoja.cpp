/*
 * Reads the stock requests of a recorded order and lays them out as text sheets, split by the
 * store that supplies the goods. LerFolhas fills the data from the database but leaves the
 * delivery kind, seller, caption, note and terminal to the caller. The Texto functions work from
 * that data alone; linhasDaLoja picks and prints a store's rows and returns the count for the
 * footer. ImprimirFolhas decides which sheet goes to which printer and sends it through
 * EnviarFolha, and a sheet that fails with vx::Error does not stop the next.
 */
#include "sales/optical/FolhasDaLoja.h"

#include "sales/counter/ColunasDeTexto.h"

#include "core/db/Session.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"

#include <QSqlQuery>
#include <QStringEncoder>
#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {

using namespace texto;

const QString Separador = QString(131, u'-');
// Titles over the fields written by linhasDaLoja; the sheet adds its own title for the stock
// location. Changing a field width there means changing this text too.
const QString Colunas = u"EMP ITEM        QTDE UND DESCRICAO"_s + QString(6, u'\t') + u"       FABRICANTE "_s + u"\t"_s;

enum class Tipo { Separacao, Imediata, Requisicao };

// A field filled "to n" by PreencheTexto comes out one character wider, and
// the sheets' column titles stand over fields of that width.
QString depois(const QString &t, int n)
{
    return PreencheTexto(t, u" "_s, u"R"_s, qint8(n));
}

QString antes(const QString &t, int n)
{
    return PreencheTexto(t, u" "_s, u"L"_s, qint8(n));
}

// Comparing the requested quantity with the order row's undoes the cross pairing that LerFolhas
// gets by joining on the item. An item ordered in rows of 2 and 5 arrives as 2-2, 2-5, 5-2 and
// 5-5, and the test keeps 2-2 and 5-5. A requisition takes the rows as they come.
bool pertence(const DadosDasFolhas::Linha &l, Tipo t)
{
    switch (t) {
    case Tipo::Separacao:
        // A row without the mark is in neither sheet of the selling store.
        return !l.entimed.isNull() && l.entimed.trimmed() != u"S" && l.quantidade == l.quantidadeDoItem;
    case Tipo::Imediata:
        return l.entimed.trimmed() == u"S" && l.quantidade == l.quantidadeDoItem;
    case Tipo::Requisicao:
        return true;
    }
    return false;
}

void blocoDoCliente(QStringList &out, const DadosDasFolhas &d)
{
    out << DC2 + SI + u"CLIENTE :"_s + depois(d.titulo, 60) + u" COD."_s + QString::number(d.cdcli);
    out << QString(9, u' ') + d.endent + u", "_s + d.baient;
    out << QString(9, u' ') + d.cident + u", "_s + d.estent + u" FONE: "_s + d.fonecli + u", "_s + d.celcli;
    if (!d.observacao.trimmed().isEmpty())
        out << QString(9, u' ') + d.observacao;
}

// Returns the number of rows printed, not of text lines: a row with a note adds two lines but
// counts once.
int linhasDaLoja(QStringList &out, const DadosDasFolhas &d, int loja, Tipo t)
{
    int n = 0;
    for (const DadosDasFolhas::Linha &l : d.linhas) {
        if (l.cdemp != loja || !pertence(l, t))
            continue;
        out << zeros(l.cdemp, 3) + u" "_s + depois(QString::number(l.cditem), 6) + u" "_s
                   + antes(quantidade(l.quantidade, 2), 7) + u" "_s + antes(l.unidade, 2) + u" "_s
                   + depois(l.descricao.left(60), 60) + u" "_s + depois(l.marca.left(20), 20) + u" "_s
                   + depois(l.endest, 20);
        if (!l.obs.trimmed().isEmpty())
            out << QString(22, u' ') + l.obs.trimmed();
        ++n;
    }
    return n;
}

void rodape(QStringList &out, const DadosDasFolhas &d, int itens)
{
    out << Separador;
    out << u"ITENS: "_s + QString::number(itens) + u"         DATA: "_s + d.data.toString(u"dd/MM/yyyy HH:mm:ss"_s)
               + u"          TERMINAL: "_s + d.terminal;
}

// Keeps the order of first appearance, which is ascending by store because LerFolhas sorts by
// CDEMP.
QList<int> lojas(const DadosDasFolhas &d)
{
    QList<int> out;
    for (const DadosDasFolhas::Linha &l : d.linhas)
        if (!out.contains(l.cdemp))
            out << l.cdemp;
    return out;
}

const DadosDasFolhas::Linha *primeiraDaLoja(const DadosDasFolhas &d, int loja)
{
    for (const DadosDasFolhas::Linha &l : d.linhas)
        if (l.cdemp == loja)
            return &l;
    return nullptr;
}

void requisicao(QStringList &out, const DadosDasFolhas &d, int loja)
{
    // The pointer is used unchecked, so loja must have a row in d; the callers take it from
    // lojas(d), which guarantees that.
    const DadosDasFolhas::Linha *l = primeiraDaLoja(d, loja);
    out << QString() << QString() << QString();
    out << SI + SO + u"REQUISICAO P/LOJA: "_s + l->apelido;
    out << DC2 + u"ENDEREÇO: "_s + l->endemp + u", "_s + l->baiemp + u", Fone: "_s + l->fonemp;
    out << SI + SO + u"DE VENDAS PEDIDO NR: "_s + zeros(d.nrven, 6) + u" ("_s + d.entrega + u" )"_s;
    out << QString();
    blocoDoCliente(out, d);
    out << QString();
    out << SI + Colunas + u"    LOCAL EST"_s;
    out << Separador;
    // The argument is evaluated before rodape runs, so the item rows enter out ahead of the footer
    // that counts them.
    rodape(out, d, linhasDaLoja(out, d, loja, Tipo::Requisicao));
}

QString juntar(const QStringList &l)
{
    return l.join(u"\r\n"_s);
}

} // namespace

DadosDasFolhas LerFolhas(Session &s, qint64 nrven, int empven, qint64 cdcli, const QDateTime &agora)
{
    DadosDasFolhas d;
    d.nrven = nrven;
    d.empresa = empven;
    d.cdcli = cdcli;
    d.data = agora;
    QSqlQuery c = s.exec(u"SELECT ENDENT, BAIENT, CIDENT, ESTENT, FONECLI, CELCLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli});
    if (c.next()) {
        d.endent = c.value(0).toString();
        d.baient = c.value(1).toString();
        d.cident = c.value(2).toString();
        d.estent = c.value(3).toString();
        d.fonecli = c.value(4).toString();
        d.celcli = c.value(5).toString();
    }
    c.finish();
    // The stock requests keep no link to their own row of the order: the
    // same item in two rows (each with its complement) meets both requests,
    // and each pair is listed once.
    QSqlQuery q = s.exec(
        u"SELECT DISTINCT A.CDEMP, A.CDITEM, B.DEITEM_IV, B.MARCA_IV, B.UNDITEM_IV, C.ENDEST, I.COD_DO_FAB, B.OBS, "
        "B.ENTIMED_SN, A.QTDE, B.QTDESOL_IV, E.APELIDO, E.ENDEMP, E.BAIEMP, E.FONEMP "
        "FROM T_ITSRQV A JOIN T_ITSVEN B ON B.NRVEN_IV = A.NRVEN_V AND B.EMPVEN = A.EMPVEN AND B.CDITEM_IV = A.CDITEM "
        "AND B.CDEMP_IV = A.CDEMP JOIN T_ITENS I ON I.CDITEM = A.CDITEM AND I.CDEMP = A.EMPITEM "
        "LEFT JOIN T_SALDOIT C ON C.CDITEM = A.CDITEM AND C.EMPITEM = A.EMPITEM AND C.CDEMP = A.CDEMP "
        "LEFT JOIN T_EMP E ON E.CDEMP = A.CDEMP WHERE A.NRVEN_V = ? AND A.EMPVEN = ? ORDER BY A.CDEMP, A.CDITEM"_s,
        {nrven, empven});
    // A request without a stock location or store record still gives a row, with those fields
    // empty, because both tables are LEFT JOINed; without a matching order row or item record it
    // gives none.
    while (q.next()) {
        DadosDasFolhas::Linha l;
        l.cdemp = q.value(0).toInt();
        l.cditem = q.value(1).toLongLong();
        l.descricao = q.value(2).toString();
        l.marca = q.value(3).toString();
        l.unidade = q.value(4).toString();
        l.endest = q.value(5).toString();
        l.codDoFab = q.value(6).toString();
        l.obs = q.value(7).toString();
        // NULL has to stay a null string: pertence leaves an unmarked row out of the separation
        // sheet, while an empty mark passes.
        l.entimed = q.value(8).isNull() ? QString() : q.value(8).toString();
        l.quantidade = Currency::fromVariant(q.value(9));
        l.quantidadeDoItem = Currency::fromVariant(q.value(10));
        l.apelido = q.value(11).toString();
        l.endemp = q.value(12).toString();
        l.baiemp = q.value(13).toString();
        l.fonemp = q.value(14).toString();
        d.linhas << l;
    }
    return d;
}

QString TextoDaSeparacao(const DadosDasFolhas &d, bool separacao)
{
    QStringList out;
    for (int loja : lojas(d)) {
        if (loja == d.empresa) {
            if (!separacao)
                continue;
            QStringList folha;
            folha << SI + SO + u"SEPARACAO / VENDAS: "_s + zeros(d.nrven, 6) + u" ("_s + d.entrega + u")  "_s + d.vendedor;
            folha << QString();
            blocoDoCliente(folha, d);
            folha << QString();
            folha << SI + Colunas + u"    LOCAL DE ESTOQUE"_s;
            folha << SI + u"COD. FABRICANTE"_s << Separador;
            // The selling store's sheet is built apart in folha so that it can be abandoned; a
            // zero count also discards requisitions already in out.
            const int n = linhasDaLoja(folha, d, loja, Tipo::Separacao);
            // Nothing to pick at the selling store: no sheet at all is printed.
            if (n == 0)
                return {};
            rodape(folha, d, n);
            out << folha;
        } else {
            requisicao(out, d, loja);
        }
    }
    return juntar(out);
}

QString TextoDaEntregaImediata(const DadosDasFolhas &d)
{
    QStringList out;
    // Tests for a row of the selling store, marked or not; ImprimirFolhas checks for an S mark
    // before calling.
    if (!primeiraDaLoja(d, d.empresa))
        return {};
    out << SI + SO + u"ENTREGA IMEDIATA / VENDAS: "_s + zeros(d.nrven, 6) + u" - "_s + d.vendedor;
    out << QString();
    blocoDoCliente(out, d);
    out << QString();
    out << SI + Colunas + u"    LOCAL DE ESTOQUE"_s;
    out << SI + u"COD. FABRICANTE"_s << Separador;
    rodape(out, d, linhasDaLoja(out, d, d.empresa, Tipo::Imediata));
    out << QString() << QString() << QString();
    out << u"Declaro que recebi o material acima em perfeito estado em: DATA: "_s
               + d.data.toString(u"dd/MM/yyyy HH:mm:ss"_s);
    for (int k = 0; k < 4; ++k)
        out << QString();
    out << QString(41, u' ') + QString(36, u'_');
    out << QString(56, u' ') + u"Assinatura  "_s;
    for (int k = 0; k < 11; ++k)
        out << QString();
    return juntar(out);
}

QString TextoDasRequisicoes(const DadosDasFolhas &d)
{
    QStringList out;
    for (int loja : lojas(d))
        if (loja != d.empresa)
            requisicao(out, d, loja);
    return juntar(out);
}

void EnviarFolha(shell::IPortaDeImpressao &porta, const QString &destino, const QString &texto, int linhasEmBranco)
{
    if (destino.trimmed().isEmpty())
        throw Error(u"Nenhuma impressora configurada para a folha."_s);
    QString completo = texto;
    for (int k = 0; k < linhasEmBranco; ++k)
        completo += u"\r\n"_s;
    // Windows-1252 uses one byte per character, so the Ç of ENDEREÇO goes out as one byte where
    // UTF-8 would need two.
    QStringEncoder cp1252("windows-1252");
    porta.Enviar(destino.trimmed(), cp1252.encode(completo));
}

void ImprimirFolhas(const DadosDasFolhas &d, const ImpressorasDasFolhas &imp, shell::IPortaDeImpressao &porta,
                    const std::function<void(const QString &)> &aviso)
{
    // Empty text is dropped before the printer is looked at, so an unset printer is reported just
    // when there is something to print. The handler takes vx::Error; an exception of another kind
    // leaves ImprimirFolhas and the remaining sheets are not sent.
    const auto enviar = [&](const QString &destino, const QString &texto, const QString &falha,
                            int linhasEmBranco = 14) {
        if (texto.trimmed().isEmpty())
            return;
        try {
            EnviarFolha(porta, destino, texto, linhasEmBranco);
        } catch (const Error &) {
            if (aviso)
                aviso(falha);
        }
    };
    bool temImediata = false;
    // One marked row of the selling store is enough to print the receipt and the other stores'
    // requisitions.
    for (const DadosDasFolhas::Linha &l : d.linhas)
        temImediata = temImediata || (l.cdemp == d.empresa && l.entimed.trimmed() == u"S");
    if (temImediata) {
        // The receipt sheet ends with its own empty lines after the signature.
        enviar(imp.imediata, TextoDaEntregaImediata(d), u"Impressora Imediata Desligada!"_s, 0);
        enviar(imp.expedicao, TextoDasRequisicoes(d), u"Impressora Expedicao Desligada!"_s);
    }
    const QString regra = imp.regraDaLoja.trimmed().toUpper();
    // With the rule ENTREGAR, an ENTREGAR order goes to the dispatch printer and a VEM BUSCAR
    // order prints nothing here; IMEDIATA passes whatever the rule and goes to the immediate
    // printer.
    if (d.entrega.toUpper() == regra || regra == u"TODAS" || d.entrega == u"IMEDIATA")
        enviar(d.entrega == u"IMEDIATA" ? imp.imediata : imp.expedicao, TextoDaSeparacao(d, imp.separacao),
               u"Impressora Expedicao Desligada!"_s);
}

} // namespace vx::sales::otica
