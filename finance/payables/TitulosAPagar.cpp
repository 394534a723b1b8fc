/*
 * Finds, checks, charges and stores the supplier titles of T_PAG. The lookups share one SELECT and
 * one row reader, and manual entry and instalment generation share one list of columns, so a new
 * field usually touches those common pieces. Saving validates first and then inserts or updates,
 * depending on whether the title already has a key. Generation copies a model title once per due
 * date inside a single transaction. Input that can be corrected on the screen is refused with
 * RecusaDoTitulo, which names the field, while a title no longer open when saved raises Error.
 */
#include "finance/payables/TitulosAPagar.h"

#include "core/util/Celulas.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/ValorDevido.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// tituloDe reads these columns by position, so any change in their order or number must be made
// there as well. The supplier is left-joined by code and company, so a title without a matching
// supplier is still returned. The closing blank lets a WHERE be appended directly.
const QString SelecaoDoTitulo =
    u"SELECT P.AUTOCOD, P.CDEMP, P.CDTIT, P.SEQTIT, P.CDFOR, P.EMPFOR, P.CDPOR, P.DTREG, P.VENTIT, P.DTCHE, "
    "P.VALTIT, P.JURDIA, P.MULVEN, P.TOTJUROS, P.VLOFICIO, P.OUTDESP, P.VLDESC, P.PCTIT, P.STATIT, P.OBSTIT, "
    "P.BARCODE, P.NUMNF, P.CODRED, P.PEDCOM, P.DIASPROST, F.DEFOR, F.FANT, F.CNPJ_CPFFOR, F.INSC_RGFOR, F.CEPFOR, "
    "F.ENDFOR, F.CIDFOR, F.BAIFOR, F.ESTFOR "
    "FROM T_PAG P LEFT JOIN T_FOR F ON F.CDFOR = P.CDFOR AND F.CDEMP = P.EMPFOR "_s;

// Expects the query to be already on a row. The counter advances one column per read, so a line
// moved or left out shifts all the fields after it.
TituloAPagar tituloDe(const QSqlQuery &q)
{
    TituloAPagar t;
    int i = 0;
    t.autocod = q.value(i++).toInt();
    t.cdemp = q.value(i++).toInt();
    // Keeps the company as stored, so that saving can tell whether the screen's value was changed
    // afterwards.
    t.cdempLido = t.cdemp;
    t.cdtit = TextoDaCelula(q.value(i++));
    t.seqtit = TextoDaCelula(q.value(i++));
    t.cdfor = q.value(i++).toInt();
    t.empfor = q.value(i++).toInt();
    t.cdpor = TextoDaCelula(q.value(i++));
    t.dtreg = sql::dateTime(q.value(i++)).date();
    t.ventit = sql::dateTime(q.value(i++)).date();
    t.dtche = sql::dateTime(q.value(i++)).date();
    // Eight amounts in a row, from VALTIT to PCTIT, in the order of the SELECT.
    for (Currency *c : {&t.valtit, &t.jurdia, &t.mulven, &t.totjuros, &t.vloficio, &t.outdesp, &t.vldesc, &t.pctit})
        *c = sql::money(q.value(i++));
    t.statit = TextoDaCelula(q.value(i++));
    t.obstit = TextoDaCelula(q.value(i++));
    t.barcode = TextoDaCelula(q.value(i++));
    t.numnf = TextoDaCelula(q.value(i++));
    t.codred = q.value(i++).toInt();
    t.pedcom = q.value(i++).toInt();
    t.diasprost = q.value(i++).toInt();
    for (QString *s : {&t.defor, &t.fant, &t.cnpjcpf, &t.inscrg, &t.cep, &t.endereco, &t.cidade, &t.bairro, &t.estado})
        *s = TextoDaCelula(q.value(i++));
    return t;
}

// Gives back just the first row, so where several titles can match, the ORDER BY passed in decides
// which one is returned.
std::optional<TituloAPagar> primeiro(Session &s, const QString &onde, const QVariantList &valores)
{
    QSqlQuery q = s.exec(SelecaoDoTitulo + onde, valores);
    if (!q.next())
        return std::nullopt;
    return tituloDe(q);
}

bool empresaExiste(Session &s, int cdemp)
{
    return s.scalar(u"SELECT 1 FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).isValid();
}

QVariant data(const QDate &d)
{
    // Stored as the start of the day; an invalid date is bound as an empty value.
    return d.isValid() ? sql::bind(QVariant(d.startOfDay())) : sql::bind({});
}

QVariant campo(const char *coluna, const QVariant &valor)
{
    return sql::fit(u"T_PAG"_s, QString::fromLatin1(coluna), valor);
}

// The columns the entry and the generation write, by the screen's boxes.
sql::Columns colunasDoTitulo(const TituloAPagar &t, const AutorDoTitulo &autor)
{
    // STATIT, EMPFOR and PCTIT are absent on purpose of this shared list: the inserts add them, so
    // an update leaves the stored status, supplier company and paid part as they are.
    sql::Columns c{{u"DTREG"_s, data(t.dtreg)},
                   {u"BARCODE"_s, campo("BARCODE", t.barcode)},
                   {u"NUMNF"_s, campo("NUMNF", t.numnf)},
                   {u"CDEMP"_s, t.cdemp},
                   {u"CDTIT"_s, campo("CDTIT", t.cdtit)},
                   {u"SEQTIT"_s, campo("SEQTIT", t.seqtit)},
                   {u"CDFOR"_s, t.cdfor},
                   {u"CDPOR"_s, campo("CDPOR", t.cdpor)},
                   {u"VALTIT"_s, sql::bind(t.valtit.toVariant())},
                   {u"VENTIT"_s, data(t.ventit)},
                   {u"JURDIA"_s, sql::bind(t.jurdia.toVariant())},
                   {u"MULVEN"_s, sql::bind(t.mulven.toVariant())},
                   {u"USUSTA"_s, campo("USUSTA", autor.usuario)},
                   {u"OBSTIT"_s, campo("OBSTIT", t.obstit)},
                   {u"CODRED"_s, t.codred},
                   {u"PEDCOM"_s, t.pedcom}};
    // An emptied arrival date keeps the stored one.
    if (t.dtche.isValid())
        c << qMakePair(u"DTCHE"_s, data(t.dtche));
    return c;
}

// The whole text must be a number once trimmed: an empty box, "12x" or a value below the minimum
// is refused, with the field to return to.
int inteiro(const QString &texto, CampoDoTitulo campo, const QString &mensagem, int minimo)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < minimo)
        throw RecusaDoTitulo(campo, mensagem);
    return n;
}

// The month is the one given, not advanced here; only the day is limited to what the month holds.
// Day 31 becomes 30 in April and 28 in February, which counts 28 days in leap years too.
QDate mesSeguinte(int dia, int mes, int ano)
{
    const int ultimo = mes == 2 ? 28 : QDate(ano, mes, 1).daysInMonth();
    return QDate(ano, mes, std::min(dia, ultimo));
}

} // namespace

std::optional<TituloAPagar> TituloAPagarPorChave(Session &s, int autocod, int cdemp)
{
    return primeiro(s, u"WHERE P.AUTOCOD = ? AND P.CDEMP = ?"_s, {autocod, cdemp});
}

std::optional<TituloAPagar> TituloAPagarRepetido(Session &s, const QString &cdtit, const QString &seqtit, int cdfor,
                                                 int empfor)
{
    // The number and instalment as typed, in capitals, find the title
    // however another writer spelt it.
    QString onde =
        u"WHERE P.STATIT = 'A' AND UPPER(TRIM(P.CDTIT)) = ? AND UPPER(TRIM(P.SEQTIT)) = ? AND P.CDFOR = ? "_s;
    QVariantList valores{cdtit.trimmed().toUpper(), seqtit.trimmed().toUpper(), cdfor};
    // The supplier's company narrows the search only when it is known; otherwise the supplier code
    // alone is compared. Among several open titles the lowest AUTOCOD is returned.
    if (empfor > 0) {
        onde += u"AND P.EMPFOR = ? "_s;
        valores << empfor;
    }
    return primeiro(s, onde + u"ORDER BY P.AUTOCOD"_s, valores);
}

std::optional<TituloAPagar> TituloAPagarPeloCodigoDeBarras(Session &s, const QString &barcode)
{
    // A blank code would match every title stored with a blank one, so it finds nothing. The
    // status is not tested below, so a title that is no longer open can be found too.
    if (barcode.trimmed().isEmpty())
        return std::nullopt;
    return primeiro(s, u"WHERE UPPER(TRIM(P.BARCODE)) = ? ORDER BY P.AUTOCOD"_s, {barcode.trimmed().toUpper()});
}

Currency JurosAPagar(Currency jurdia, qint64 dias)
{
    // Rounded once, after multiplying: 0.125 a day for 3 days is 0.375 and gives 0.38, whereas
    // rounding each day first would give 0.39.
    return (jurdia * dias).roundedHalfAwayFromZero(2);
}

// Takes the charges from e and only the value and the paid part from the title, so charges altered
// by the caller are respected. A title of 1000 with 200 paid, 10 days late, with a fine of 20,
// interest of 5, other expenses of 3 and a discount of 8, comes to 820.
Currency TotalAPagar(const TituloAPagar &t, const EncargosAPagar &e)
{
    Currency total = t.valtit - t.pctit;
    if (e.dias > 0)
        total += e.multa + e.juros;
    return total + e.outras + e.oficio - e.desconto;
}

EncargosAPagar CalcularEncargosAPagar(const TituloAPagar &t, const QDate &data)
{
    EncargosAPagar e;
    // Must come first, as the interest is worked out from it. The fine is filled in even for a
    // title that is not late; TotalAPagar is what leaves fine and interest out when the days are
    // not above zero.
    e.dias = DiasDeAtraso(t.ventit, data);
    e.juros = JurosAPagar(t.jurdia, e.dias);
    e.multa = t.mulven;
    e.oficio = t.vloficio;
    e.outras = t.outdesp;
    e.desconto = t.vldesc;
    e.total = TotalAPagar(t, e);
    return e;
}

// Stops at the first problem, so the user is told of one field at a time, in the order of these
// checks.
void ValidarTituloAPagar(Session &s, const TituloAPagar &t)
{
    if (!empresaExiste(s, t.cdemp))
        throw RecusaDoTitulo(CampoDoTitulo::Empresa, u"Empresa não cadastrada!!"_s);
    if (t.cdfor <= 0)
        throw RecusaDoTitulo(CampoDoTitulo::Fornecedor, u"Você precisa informar o fornecedor do Título!"_s);
    if (t.cdtit.trimmed().isEmpty())
        throw RecusaDoTitulo(CampoDoTitulo::Titulo, u"Você precisa informar o número do Título!"_s);
    if (t.seqtit.trimmed().isEmpty())
        throw RecusaDoTitulo(CampoDoTitulo::Parcela, u"Você precisa informar a parcela do Título!"_s);
    if (t.valtit.isZero() || t.valtit.isNegative())
        throw RecusaDoTitulo(CampoDoTitulo::Valor, u"Você precisa informar o valor do Título!"_s);
    if (!t.ventit.isValid())
        throw RecusaDoTitulo(CampoDoTitulo::Vencimento, u"Você precisa informar a data de vencimento!"_s);
    // A code of zero or less is refused without querying the chart of accounts.
    if (t.codred <= 0 || !s.scalar(u"SELECT 1 FROM T_PLACON WHERE CODRED = ?"_s, {t.codred}).isValid())
        throw RecusaDoTitulo(CampoDoTitulo::Conta, u"Código da Conta Despesa Inválido!!!"_s);
}

// A key above zero means update and anything else means insert; either way the title's key is
// returned.
int GravarTituloAPagar(Session &s, const TituloAPagar &t, const AutorDoTitulo &autor)
{
    ValidarTituloAPagar(s, t);
    // Its payments and cash-book entries name the title by its key and its
    // company: moved to another company it would leave them naming nothing.
    if (t.autocod > 0 && t.cdemp != t.cdempLido)
        throw RecusaDoTitulo(CampoDoTitulo::Empresa,
                             u"A empresa de um título já lançado não pode ser alterada: o título %1 parcela %2 é da "
                             "empresa %3. Nada foi gravado."_s.arg(t.cdtit.trimmed(), t.seqtit.trimmed())
                                 .arg(t.cdempLido, 3, 10, QLatin1Char('0')));
    sql::Columns c = colunasDoTitulo(t, autor);
    c << qMakePair(u"VLDESC"_s, sql::bind(t.vldesc.toVariant())) << qMakePair(u"DIASPROST"_s, QVariant(t.diasprost));
    // Opened after the checks that can refuse the input; an exception from here on leaves before
    // the commit.
    Transaction tx(s);
    int chave = t.autocod;
    if (t.autocod > 0) {
        QStringList atribuicoes;
        QVariantList valores;
        // Names and values are gathered in step, since the placeholders bind by position; the two
        // values of the WHERE must therefore come last.
        for (const auto &[coluna, valor] : c) {
            atribuicoes << coluna + u" = ?"_s;
            valores << valor;
        }
        valores << t.autocod << t.cdempLido;
        // Testing the open status in the UPDATE itself joins check and write: a title paid at
        // another terminal since it was read matches no row, and the count below reveals it.
        const int n = s.command(u"UPDATE T_PAG SET %1 WHERE AUTOCOD = ? AND CDEMP = ? AND STATIT = 'A'"_s.arg(
                                    atribuicoes.join(u", "_s)),
                                valores);
        if (n != 1)
            throw Error(u"O título %1 parcela %2 não está mais em aberto (foi pago ou cancelado em outro terminal); "
                        "nada foi gravado."_s.arg(t.cdtit.trimmed(), t.seqtit.trimmed()));
    } else {
        // A new title starts open with nothing paid, and its supplier's company is set here.
        c << qMakePair(u"STATIT"_s, QVariant(u"A"_s)) << qMakePair(u"EMPFOR"_s, QVariant(t.empfor))
          << qMakePair(u"PCTIT"_s, QVariant(0));
        chave = sql::insert(s, u"T_PAG"_s, c, u"AUTOCOD"_s).toInt();
    }
    tx.commit();
    return chave;
}

// An invalid first date or a quantity below one gives an empty list.
QList<QDate> VencimentosDasParcelas(const QDate &primeiro, int quantidade, int intervalo, bool diaFixo)
{
    QList<QDate> datas;
    if (!primeiro.isValid())
        return datas;
    for (int i = 0; i < quantidade; ++i) {
        if (i == 0) {
            // The first date stays as typed, even on a weekend.
            datas << primeiro;
        } else if (!diaFixo) {
            // Counted from the first date, not the previous one: with an interval of 30, the third
            // instalment falls 60 days after the first.
            datas << primeiro.addDays(qint64(i) * intervalo);
        } else {
            // Starting from day 1 keeps addMonths clear of short months, and the day is taken from
            // the first date again each time. Before any weekend move, 31 January is followed by
            // 28 February and then 31 March.
            const QDate mes = QDate(primeiro.year(), primeiro.month(), 1).addMonths(i);
            QDate d = mesSeguinte(primeiro.day(), mes.month(), mes.year());
            // Weekends move to Monday, even into the next month: a Saturday the 31st becomes the
            // 2nd. The next instalment is not affected, as it starts again from the first date.
            if (d.dayOfWeek() == Qt::Saturday)
                d = d.addDays(2);
            else if (d.dayOfWeek() == Qt::Sunday)
                d = d.addDays(1);
            datas << d;
        }
    }
    return datas;
}

QList<int> GerarParcelasAPagar(Session &s, const TituloAPagar &modelo, const QString &quantidade,
                               const QString &intervalo, bool diaFixo, const AutorDoTitulo &autor)
{
    const int n = inteiro(quantidade, CampoDoTitulo::Quantidade,
                          u"Quantidade de parcelas inválida: informe um número inteiro maior que zero."_s, 1);
    // With a fixed day the interval box is not read, so its content cannot cause a refusal.
    // Otherwise zero is accepted and puts all instalments on the same date.
    const int dias = diaFixo ? 0
                             : inteiro(intervalo, CampoDoTitulo::Intervalo,
                                       u"Intervalo inválido: informe a quantidade de dias como número inteiro."_s, 0);
    if (!empresaExiste(s, modelo.cdemp))
        throw RecusaDoTitulo(CampoDoTitulo::Empresa, u"Empresa não cadastrada!!"_s);
    if (!modelo.ventit.isValid())
        throw RecusaDoTitulo(CampoDoTitulo::Vencimento, u"Você precisa informar a data de vencimento!"_s);
    // Holds exactly n dates, because the quantity and the first date were checked above; the loop
    // below indexes it relying on that.
    const QList<QDate> vencimentos = VencimentosDasParcelas(modelo.ventit, n, dias, diaFixo);
    QList<int> chaves;
    // One transaction for the whole set, so a failure midway does not commit a part of the
    // instalments.
    Transaction tx(s);
    // When they were generated, by the database's clock.
    const QVariant registro = AgoraNoServidorLigado(s);
    for (int i = 0; i < n; ++i) {
        TituloAPagar t = modelo;
        // Numbered with the quantity as typed, "1/3", "2/3", "3/3". The amount is not divided:
        // each instalment carries the model's full value.
        t.seqtit = u"%1/%2"_s.arg(i + 1).arg(quantidade.trimmed());
        t.ventit = vencimentos[i];
        sql::Columns c = colunasDoTitulo(t, autor);
        c << qMakePair(u"STATIT"_s, QVariant(u"A"_s)) << qMakePair(u"EMPFOR"_s, QVariant(t.empfor))
          << qMakePair(u"PCTIT"_s, QVariant(0)) << qMakePair(u"REGISTRO"_s, registro);
        // Keys are collected in instalment order.
        chaves << sql::insert(s, u"T_PAG"_s, c, u"AUTOCOD"_s).toInt();
    }
    tx.commit();
    return chaves;
}

} // namespace vx::finance
