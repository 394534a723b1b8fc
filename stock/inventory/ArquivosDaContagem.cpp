/*
 * Moves stock counts between text files and a ListaDaContagem. A collector file is decoded into
 * lines, parsed into counts by fixed columns and then applied to an existing list. An item list is
 * written out as separated fields, and later only its codes are read back, the rest being loaded
 * anew from the database. Both readers finish the whole file before returning anything, so a bad
 * line throws while the caller's list is still untouched.
 */
#include "stock/inventory/ArquivosDaContagem.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/ContagemDeEstoque.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

constexpr qint64 TamanhoMaximo = 64 * 1024 * 1024;

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(u"Não foi possível abrir o arquivo %1."_s.arg(caminho), f.errorString());
    // Checked before readAll, so a file above 64 MiB is never loaded into memory.
    if (f.size() > TamanhoMaximo)
        throw Error(u"O arquivo %1 é grande demais para uma contagem."_s.arg(caminho));
    return f.readAll();
}

QStringList linhasDe(const QByteArray &bytes)
{
    QStringDecoder cp1252("windows-1252");
    QString texto = cp1252.decode(bytes);
    // The pair goes first: replacing a lone CR before it would turn each CRLF into two breaks and
    // put the line numbers in error messages out of step.
    texto.replace(u"\r\n"_s, u"\n"_s);
    texto.replace(u'\r', u'\n');
    QStringList linhas = texto.split(u'\n');
    // A final line break leaves one empty string after the split; only that one is dropped, and
    // blank lines inside the text remain and are counted.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QString numero(const std::optional<Currency> &v)
{
    if (!v)
        return {};
    // Trailing zeros are cut only while there is a point, so 12.5000 gives "12.5" and 12.0000
    // gives "12", but the zeros of 100 survive.
    QString t = v->toInvariantString(4);
    while (t.contains(u'.') && t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

QString campo(QString t)
{
    // The separator and line breaks cannot stand inside a field.
    t.replace(u'|', u'/');
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

} // namespace

QList<ContagemDoColetor> LerLinhasDoColetor(const QStringList &linhas)
{
    // Digits only: a sign, a point or a space within a field makes the line invalid.
    static const QRegularExpression inteiro(u"^\\d+$"_s);
    QList<ContagemDoColetor> r;
    for (int n = 0; n < linhas.size(); ++n) {
        const QString &l = linhas.at(n);
        if (l.trimmed().isEmpty())
            continue;
        // "0000000123000012,500" reads as code 123, integer part 12 and decimals 500, so 12.5.
        // Index 16, the separator, is skipped without being looked at. A line that ends after the
        // integer part has empty decimals, which count as 0.
        const QString codigo = l.mid(0, 10).trimmed();
        const QString parteInteira = l.mid(10, 6).trimmed();
        const QString decimais = l.mid(17, 3).trimmed();
        if (!inteiro.match(codigo).hasMatch() || !inteiro.match(parteInteira).hasMatch() ||
            (!decimais.isEmpty() && !inteiro.match(decimais).hasMatch()))
            throw Error(u"A linha %1 do arquivo do coletor não tem um código e uma contagem válidos: nada do "
                        "arquivo foi aplicado."_s.arg(n + 1));
        const auto qtde = Currency::parseInvariant(parteInteira + u'.' + (decimais.isEmpty() ? u"0"_s : decimais));
        if (!qtde)
            throw Error(u"A linha %1 do arquivo do coletor não tem uma contagem válida: nada do arquivo foi "
                        "aplicado."_s.arg(n + 1));
        // Ten digits can exceed 32 bits, hence the conversion to a 64-bit code.
        r << ContagemDoColetor{n + 1, codigo.toLongLong(), *qtde};
    }
    return r;
}

QList<ContagemDoColetor> LerArquivoDoColetor(const QString &caminho)
{
    return LerLinhasDoColetor(linhasDe(lerArquivo(caminho)));
}

int AplicarContagensDoColetor(ListaDaContagem &lista, const QList<ContagemDoColetor> &contagens)
{
    int n = 0;
    for (const ContagemDoColetor &c : contagens) {
        // A negative index means the product is not on the list. Each line applied adds one to the
        // result, so two lines for the same product count as two.
        const int i = lista.indiceDe(c.cditem);
        if (i < 0)
            continue;
        lista.definirContagem(i, c.qtde);
        ++n;
    }
    return n;
}

QString NomeDoArquivoDaLista(const QString &digitado)
{
    // The ending is removed before the check and put back at the end, so "lista" and "lista.txt"
    // both give "LISTA.TXT".
    QString nome = digitado.trimmed().toUpper();
    if (nome.endsWith(u".TXT"_s))
        nome.chop(4);
    // Spaces and accented letters are accepted only before the first point: "LOJA 1.V2" passes.
    // Slashes, backslashes and colons are in neither part, which keeps out folders and drives.
    static const QRegularExpression simples(u"^[A-Z0-9 _\\-À-Ý]+(\\.[A-Z0-9_\\-]+)*$"_s);
    if (nome.isEmpty() || nome.contains(u"..") || !simples.match(nome).hasMatch())
        throw Error(u"Informe só o nome do arquivo (letras, algarismos, espaço, \"-\" ou \"_\"), sem pastas."_s);
    return nome + u".TXT"_s;
}

QStringList LinhasDaListaDaContagem(const ListaDaContagem &lista)
{
    QStringList r;
    for (const LinhaDaContagem &l : lista.linhas()) {
        // The code must stay first, as LerCodigosDaLista reads that field. Free text goes through
        // campo so that a "|" typed in a description cannot shift the fields after it.
        const QStringList campos{QString::number(l.cditem),
                                 campo(l.deitem),
                                 campo(l.undven),
                                 campo(l.mrcitem),
                                 numero(l.valcmp),
                                 numero(l.saldo),
                                 numero(l.total()),
                                 numero(l.contagem),
                                 numero(l.entrada()),
                                 numero(l.saida()),
                                 campo(l.cod_do_fab),
                                 campo(l.obsitem),
                                 QString::number(l.empitem)};
        r << campos.join(u'|');
    }
    return r;
}

void GravarListaDaContagem(const QString &caminho, const ListaDaContagem &lista)
{
    // One encoder serves all the lines and remembers an error, so the single check after the loop
    // covers the whole list. It comes before the file is opened, leaving an existing file as it
    // was.
    QStringEncoder cp1252("windows-1252");
    QByteArray bytes;
    for (const QString &l : LinhasDaListaDaContagem(lista)) {
        bytes += cp1252.encode(l);
        bytes += "\r\n";
    }
    if (cp1252.hasError())
        throw Error(u"A lista tem caracteres que o arquivo não comporta."_s);
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write keeps the previous list.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Error(u"Não foi possível gravar o arquivo %1."_s.arg(caminho), f.errorString());
}

QList<qint64> LerCodigosDaLista(const QString &caminho)
{
    QList<qint64> r;
    const QStringList linhas = linhasDe(lerArquivo(caminho));
    for (int n = 0; n < linhas.size(); ++n) {
        if (linhas.at(n).trimmed().isEmpty())
            continue;
        bool ok = false;
        // Without a "|" the section is the whole line, so a plain file with one code per line is
        // read as well.
        const qint64 codigo = linhas.at(n).section(u'|', 0, 0).trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(u"A linha %1 do arquivo não começa com o código de um produto: a lista não foi "
                        "refeita."_s.arg(n + 1));
        r << codigo;
    }
    return r;
}

ListaDaContagem ReconstruirListaDaContagem(Session &s, const QList<qint64> &codigos, qint64 empresaContada)
{
    ListaDaContagem lista;
    for (qint64 codigo : codigos) {
        // The counted company stands in the join, not in the WHERE, so a product without a balance
        // there still returns a row. Only the first row is used: a code registered under companies
        // 1 and 3 comes from company 1.
        QSqlQuery q = s.exec(u"SELECT I.CDITEM, I.DEITEM, I.UNDVEN, I.MRCITEM, I.VALCMP, I.CUSTO, I.COD_DO_FAB, "
                             "I.OBSITEM, I.CDEMP, S.SALDO FROM T_ITENS I LEFT JOIN T_SALDOIT S ON S.CDITEM = I.CDITEM "
                             "AND S.EMPITEM = I.CDEMP AND S.CDEMP = ? WHERE I.CDITEM = ? ORDER BY I.CDEMP"_s,
                             {empresaContada, codigo});
        if (!q.next())
            continue;
        LinhaDaContagem l;
        l.cditem = q.value(0).toLongLong();
        l.deitem = q.value(1).toString().trimmed().left(60);
        l.undven = q.value(2).toString().trimmed();
        l.mrcitem = q.value(3).toString();
        l.valcmp = Currency::fromVariant(q.value(4)).roundedHalfAwayFromZero(4);
        l.custo = Currency::fromVariant(q.value(5)).roundedHalfAwayFromZero(4);
        l.cod_do_fab = q.value(6).toString();
        l.obsitem = q.value(7).toString();
        l.empitem = q.value(8).toLongLong();
        l.saldo = Currency::fromVariant(q.value(9)).roundedHalfAwayFromZero(4);
        // The count starts equal to the balance, so a rebuilt list shows no difference until
        // someone changes it.
        l.contagem = l.saldo;
        q.finish();
        lista.acrescentar(l);
    }
    return lista;
}

} // namespace vx::stock
