/*
 * Writes the Sintegra text file of one company and month: fixed-width records of company,
 * documents, items, products and totals. GeracaoDoSintegra::gerar checks the request, opens a read
 * transaction and hands over to Execucao, which writes the records in a set order. The company
 * data loaded by registro10 serve the later steps, grupo50 leaves the failure flags that grupo54
 * reads, and the counters end up in registro90. A bad row is logged and counted and the run goes
 * on, so one run shows the problems of the whole month. The target file is replaced only when no
 * error was counted.
 */
#include "fiscal/sintegra/GeracaoDoSintegra.h"

#include "core/db/LeituraEmFluxo.h"
#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Rounding.h"
#include "core/util/Texts.h"
#include "fiscal/dfe/Decimal.h"
#include "fiscal/sintegra/RegistrosDoSintegra.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlRecord>
#include <QStringEncoder>

#include <algorithm>
#include <optional>
#include <utility>

namespace vx::sintegra {

using namespace Qt::StringLiterals;
using dfe::Decimal;

IDestinoDoLog::~IDestinoDoLog() = default;

namespace {

// Equals the calls of etapa() in a successful run: records 10 and 11, two groups of 50, two of 54,
// then 75, 90 and the final saving. A new step must raise it, or the progress would pass its
// maximum.
constexpr int EtapasDaGeracao = 9;

// The outgoing invoices of the company and period that are not cancelled,
// with their items joined by the invoice's key (company, number, series).
const QString NotasEItens =
    u"FROM T_NFS n "
    "JOIN T_ITNFS i ON i.CDEMP = n.CDEMP AND i.NUMNF = n.NUMNF AND COALESCE(i.SERIE, '') = COALESCE(n.SERIE, '') "_s;
// The three marks are bound in the order that periodo() builds: company, first moment, last
// moment. A null status counts as not cancelled.
const QString NotasDoPeriodo = u"WHERE n.CDEMP = ? AND n.EMIS BETWEEN ? AND ? AND COALESCE(n.ST, '') <> 'C' "_s;
// The reading loops notice a new document by a change of key, so the rows of one invoice must come
// together; AUTOCOD in the order ensures it when number and series repeat.
const QString OrdemDasNotas = u"ORDER BY n.NUMNF, COALESCE(n.SERIE, ''), n.AUTOCOD, i.SEQ"_s;
// The purchase receipts delivered to the company in the period, by number.
const QString EntradasDoPeriodo = u"WHERE r.empent = ? AND r.Dtche BETWEEN ? AND ? "_s;
const QString OrdemDasEntradas = u"ORDER BY r.nrNFC, r.NrReq, i.REGISTRO"_s;

// The inner join drops an invoice without items, while the left join keeps one whose customer is
// not registered. The aliases match those of Entradas50 where grupo50 reads both sides by the same
// name.
const QString Saidas50 =
    u"SELECT n.AUTOCOD AS CHAVE, n.NUMNF AS NUMERO, n.SERIE AS SERIE, n.MODELO AS MODELO, n.EMIS AS DATA, "
    "n.CFOP AS CFOP, n.VLNF AS TOTAL, c.CNPJ_CPFCLI AS DOCUMENTO, c.INSC_RGCLI AS IE, c.ESTCLI AS UF, "
    "i.SEQ AS ITEM, i.PICMS AS ALIQUOTA, i.QTDE AS QUANTIDADE, i.PRECO AS PRECO, i.PERDESC AS PERDESC, "
    "i.CODCST AS CST "_s
    + NotasEItens + u"LEFT JOIN T_CLI c ON c.CDCLI = n.CDCLI "_s + NotasDoPeriodo + OrdemDasNotas;

// PRODUTO comes from the product register through a left join, so it is null when the item's code
// is not registered; grupo54 relies on that to report it.
const QString Saidas54 =
    u"SELECT n.AUTOCOD AS CHAVE, n.NUMNF AS NUMERO, n.SERIE AS SERIE, n.MODELO AS MODELO, n.CFOP AS CFOP, "
    "c.CNPJ_CPFCLI AS DOCUMENTO, i.SEQ AS ITEM, i.CDITEM AS CDITEM, i.CODCST AS CST, i.QTDE AS QUANTIDADE, "
    "i.PRECO AS PRECO, i.PERDESC AS PERDESC, i.PICMS AS ALIQUOTA, p.CDITEM AS PRODUTO "_s
    + NotasEItens + u"LEFT JOIN T_CLI c ON c.CDCLI = n.CDCLI LEFT JOIN T_ITENS p ON p.CDITEM = i.CDITEM "_s
    + NotasDoPeriodo + OrdemDasNotas;

// Items are joined on the left, so a receipt without lines still gives one row, with a null ITEM.
// BASEITEM is the first of three columns that is not null.
const QString Entradas50 =
    u"SELECT r.NrReq AS CHAVE, r.nrNFC AS NUMERO, r.serie AS SERIE, r.modelo AS MODELO, r.Dtche AS DATA, "
    "r.CFOP AS CFOP, r.totnf AS TOTAL, r.baseCalc AS BASENOTA, r.Aliq AS ALIQNOTA, f.CNPJ_CPFFOR AS DOCUMENTO, "
    "f.INSC_RGFOR AS IE, f.ESTFOR AS UF, i.REGISTRO AS ITEM, i.ALIQNF AS ALIQUOTA, i.QTSOL AS QUANTIDADE, "
    "i.VALCMP AS PRECO, i.vDesc AS DESCONTO, COALESCE(i.VL_BC_ICMS, i.BCICMS, i.BASEIT) AS BASEITEM, "
    "i.CFOP AS CFOPITEM, i.Orig AS ORIGEM, i.CST AS CST, i.CSTCMP AS CSTCMP "
    "FROM T_PDC r LEFT JOIN T_FOR f ON f.CDFOR = r.CodFor LEFT JOIN T_ITPDC i ON i.NRREQ = r.NrReq "_s
    + EntradasDoPeriodo + OrdemDasEntradas;

// Starts from the items, so a receipt without lines has no record 54 although it has a record 50.
const QString Entradas54 =
    u"SELECT r.NrReq AS CHAVE, r.nrNFC AS NUMERO, r.serie AS SERIE, r.modelo AS MODELO, r.CFOP AS CFOPNOTA, "
    "f.CNPJ_CPFFOR AS DOCUMENTO, i.REGISTRO AS ITEM, i.CFOP AS CFOPITEM, i.CDITEM AS CDITEM, "
    "i.QTSOL AS QUANTIDADE, i.VALCMP AS PRECO, i.vDesc AS DESCONTO, i.ALIQNF AS ALIQUOTA, "
    "COALESCE(i.VL_BC_ICMS, i.BCICMS, i.BASEIT) AS BASEITEM, COALESCE(i.VL_BC_ICMS_ST, i.BCICMSST) AS BASEST, "
    "i.Orig AS ORIGEM, i.CST AS CST, i.CSTCMP AS CSTCMP, p.CDITEM AS PRODUTO "
    "FROM T_ITPDC i JOIN T_PDC r ON r.NrReq = i.NRREQ LEFT JOIN T_FOR f ON f.CDFOR = r.CodFor "
    "LEFT JOIN T_ITENS p ON p.CDITEM = i.CDITEM "_s
    + EntradasDoPeriodo + OrdemDasEntradas;

// Once per product, by code: the products of the items that records 54 list.
const QString Produtos75 =
    u"SELECT p.CDITEM AS PRODUTO, p.DEITEM AS DESCRICAO, p.UNDVEN AS UNIDADE FROM T_ITENS p "
    "WHERE p.CDITEM IN (SELECT i.CDITEM "_s
    + NotasEItens + NotasDoPeriodo + u") OR p.CDITEM IN (SELECT i.CDITEM FROM T_ITPDC i JOIN T_PDC r ON r.NrReq = i.NRREQ "_s
    + EntradasDoPeriodo + u") ORDER BY p.CDITEM"_s;

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Brings the types a database driver may return to one exact decimal. Null and blank text become
// zero; text that Decimal cannot parse gets a second chance through Currency.
Decimal decimal(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Decimal::fromInt(v.toLongLong());
    default:
        break;
    }
    // Tested outside the switch because Currency is not a built-in Qt type and has no constant to
    // use as a case label.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return Decimal::fromCurrency(v.value<Currency>());
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return {};
    if (const auto d = Decimal::parse(t))
        return *d;
    return Decimal::fromCurrency(Currency::fromVariant(v));
}

// The value in units of 10^-casas, halves away from zero: cents of an amount
// (2), hundredths of a rate (2), thousandths of a quantity (3).
qint64 inteiroEm(const Decimal &d, int casas)
{
    // 12.345 with two places is rounded to 12.35, written "12.35" and, without the point, read as
    // 1235. It depends on toString writing the full number of places, or the scale would be wrong.
    QString t = d.rounded(casas).toString(casas);
    t.remove(u'.');
    return t.toLongLong();
}


QString digitos(const QVariant &v)
{
    return SoNumeros(texto(v));
}

// A document as digits; none is zero.
QString documento(const QVariant &v)
{
    const QString d = digitos(v);
    return d.isEmpty() ? u"0"_s : d;
}

// The state registration when the document is a CNPJ and one is kept; a
// person (CPF) or a company without one is "ISENTO".
QString inscricao(const QString &doc, const QVariant &ie)
{
    const QString i = TiraPontuacao(texto(ie)).trimmed();
    if (doc.size() != 14 || i.isEmpty())
        return u"ISENTO"_s;
    return i;
}

// Blank becomes model "01". Records 50 and 54 both use this function and serie() below, so the
// same document is named alike in the two.
QString modelo(const QVariant &v)
{
    const QString m = digitos(v);
    return m.isEmpty() ? u"01"_s : m;
}

QString serie(const QVariant &v)
{
    const QString s = texto(v);
    return s.isEmpty() ? u"1"_s : s;
}

// The street number as the register keeps it: the record declares the
// shop's address to the state, and a fixed number would declare a wrong one.
// "99999" stands for a number the register lacks or keeps as text ("S/N",
// "km 4"), which the numeric field cannot carry.
QString NumeroDoEndereco(const QString &numero)
{
    const QString n = numero.trimmed();
    static const QRegularExpression SoDigitos(u"^[0-9]{1,5}$"_s);
    // One to five plain digits pass as they are. "123456" is too long and "12A" is not a number,
    // so both become "99999".
    return SoDigitos.match(n).hasMatch() ? n : u"99999"_s;
}

// The address complement from the register, for the same reason; a shop
// without one is told apart by its municipal registration.
QString ComplementoDoEndereco(const QString &complemento, const QString &inscricaoMunicipal)
{
    const QString c = complemento.trimmed();
    return c.isEmpty() ? u"I.M "_s + inscricaoMunicipal.trimmed() : c;
}

QString data(const QDate &d)
{
    return d.toString(u"dd/MM/yyyy"_s);
}

QDate diaDe(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Text that does not convert to a date and time is tried again by its first ten characters,
    // read as year-month-day. What still fails stays an invalid date, which verificarDatas
    // reports.
    const QDateTime dt = v.toDateTime();
    if (dt.isValid())
        return dt.date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The values of one item as records 54 write them and records 50 add up.
struct ValoresDoItem
{
    // Value, discount and base are whole cents, so that sums over many items stay exact.
    qint64 valor = 0;
    qint64 desconto = 0;
    qint64 base = 0;
    qint64 aliquota = 0; // hundredths of a percent
    qint64 liquido() const { return valor - desconto; }
};

// The discount is a percentage here. Three units at 19.99 with 10 percent off give a value of 5997
// and a discount of 600 (5.997 rounded), hence 5397 net; at 18 percent the rate is 1800 and the
// base 5397. Without a positive rate the base is 0.
ValoresDoItem itemDeSaida(const Decimal &qtde, const Decimal &preco, const Decimal &perdesc, const Decimal &picms)
{
    ValoresDoItem v;
    const Decimal bruto = qtde * preco;
    v.valor = inteiroEm(bruto, 2);
    v.desconto = inteiroEm(bruto * perdesc / Decimal::fromInt(100), 2);
    v.aliquota = inteiroEm(picms, 2);
    v.base = picms > Decimal() ? v.liquido() : 0;
    return v;
}

// Unlike a sale, a receipt brings the discount as an amount and the base as recorded. The base is
// ignored when the rate is not positive.
ValoresDoItem itemDeEntrada(const Decimal &qtde, const Decimal &preco, const Decimal &desconto, const Decimal &aliq,
                            const Decimal &base)
{
    ValoresDoItem v;
    v.valor = inteiroEm(qtde * preco, 2);
    v.desconto = inteiroEm(desconto, 2);
    v.aliquota = inteiroEm(aliq, 2);
    v.base = aliq > Decimal() ? inteiroEm(base, 2) : 0;
    return v;
}

// ICMS in cents of a base in cents at a rate in hundredths of a percent.
qint64 icmsDe(qint64 base, qint64 aliquota)
{
    if (aliquota < 0)
        return 0;
    // A base of 5397 at 1800 gives 971.46, so 971 cents. The divisor 10000 undoes both the percent
    // and its two decimals, and the 128-bit product cannot overflow before the division.
    return rounding::divHalfAway<__int128>(__int128(base) * aliquota, 10000);
}

// The sums of one CFOP and rate of one document; `isento` is what its
// exempt or untaxed items (CST 40, 41) carry outside the base.
struct ParteDaAliquota
{
    // Net value, value minus discount; the document's total is shared out in proportion to it.
    qint64 liquido = 0;
    qint64 base = 0;
    qint64 isento = 0;
};

// A record 50 per CFOP and rate, as the items of the document list them.
using ChaveDaParte = std::pair<QString, qint64>;

bool SemTributacao(const QString &cst)
{
    // Only the last two digits matter, so "040" and "40" are treated alike whatever the origin
    // digit.
    const QString c = cst.right(2);
    return c == u"40" || c == u"41";
}

// A receipt item's situation code as the supplier's invoice gave it: its
// origin and the two digits of its CST; a line typed at the receipt keeps
// the three digits it was given. Only an item with neither keeps "100".
QString CstDoItemDeEntrada(const QVariant &origem, const QString &cst, const QString &cstDaEntrada)
{
    const QString o = origem.isNull() ? QString() : SoNumeros(origem.toString());
    const QString c = SoNumeros(cst);
    // Origin "0" and code "20" give "020". When either has another length, the pair is dropped as
    // a whole and the receipt's own three-digit code is tried.
    if (o.size() == 1 && c.size() == 2)
        return o + c;
    const QString e = SoNumeros(cstDaEntrada);
    if (e.size() == 3)
        return e;
    return u"100"_s;
}

// A document's total split over its rates in proportion to their items'
// values, the last rate taking what rounding left, so the parts add up to
// the document's total to the cent.
QList<qint64> partesDoTotal(qint64 total, const QList<qint64> &liquidos)
{
    QList<qint64> partes(liquidos.size(), 0);
    if (liquidos.isEmpty())
        return partes;
    __int128 soma = 0;
    for (qint64 l : liquidos)
        soma += l;
    // Proportions are impossible without a positive sum, so the first part takes the whole total
    // and the others stay at 0.
    if (soma <= 0) {
        partes[0] = total;
        return partes;
    }
    // A total of 1000 over three equal values gives 333 and 333 by rounding, and the last part
    // takes the remaining 334.
    qint64 resto = total;
    for (int i = 0; i + 1 < liquidos.size(); ++i) {
        partes[i] = qint64(rounding::divHalfAway<__int128>(__int128(total) * liquidos[i], soma));
        resto -= partes[i];
    }
    partes.last() = resto;
    return partes;
}

// The output file of a run. QSaveFile writes to a temporary file and replaces the target only on
// commit, so a discarded run, or one ended by an exception, leaves an earlier file of that name
// untouched. The text is encoded in windows-1252, one byte per character, which keeps the columns
// of the records in their byte positions.
class Arquivo
{
public:
    explicit Arquivo(const QString &caminho) : m_arquivo(caminho), m_codificador("windows-1252") {}

    void abrir()
    {
        // Creates the missing folders first, since opening a file does not.
        QDir().mkpath(QFileInfo(m_arquivo.fileName()).absolutePath());
        if (!m_arquivo.open(QIODevice::WriteOnly))
            throw Error(u"Não foi possível criar o arquivo %1: %2"_s.arg(m_arquivo.fileName(), m_arquivo.errorString()));
    }
    void escrever(const QString &linha)
    {
        // Each record ends with CR LF. A write that stores fewer bytes than given is thrown as an
        // error, which ends the run instead of being counted as a bad row.
        const QByteArray bytes = m_codificador.encode(linha + u"\r\n"_s);
        if (m_arquivo.write(bytes) != bytes.size())
            throw Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(m_arquivo.fileName(), m_arquivo.errorString()));
    }
    // Marks the file so that a later commit cannot succeed; the target is not touched.
    void descartar() { m_arquivo.cancelWriting(); }
    void concluir()
    {
        if (!m_arquivo.commit())
            throw Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(m_arquivo.fileName(), m_arquivo.errorString()));
    }

private:
    QSaveFile m_arquivo;
    QStringEncoder m_codificador;
};

struct Lado;
struct Documento50;

// One run: the file being written, the log and the counts.
class Execucao
{
public:
    // Session, clock, log and request are kept as references, so they must outlive the run; only
    // the progress callback is copied.
    Execucao(Session &s, const Clock &relogio, IDestinoDoLog &log, const PedidoDoSintegra &p,
             const std::function<void(int, int)> &andamento)
        : m_sessao(s), m_relogio(relogio), m_log(log), m_pedido(p), m_andamento(andamento), m_arquivo(p.arquivo)
    {
    }

    ResultadoDoSintegra executar();

private:
    void log(const QString &t, CorDoLog c) { m_log.adicionar({t, c}); }
    void erro(const QString &t)
    {
        log(t, CorDoLog::Erro);
        ++m_erros;
    }
    void etapa()
    {
        // The step counter moves only when someone listens; nothing else reads it.
        if (m_andamento)
            m_andamento(++m_etapa, EtapasDaGeracao);
    }
    QVariantList periodo() const
    {
        // The values follow the three marks of the period conditions. The end is 23:59:59 so that
        // documents stamped during the last day fall inside BETWEEN.
        return {m_pedido.empresa, QDateTime(m_pedido.inicio, QTime(0, 0, 0)), QDateTime(m_pedido.fim, QTime(23, 59, 59))};
    }
    // Writes the record; a value that does not fit its field, or a number
    // field that would get anything but digits, is an error of the row.
    bool registrar(int tipo, const ValoresEmOrdem &v, const QString &linhaDoBanco);
    bool verificarDatas(const QDate &d);
    bool registro10();
    bool registro11();
    bool grupo50(const Lado &lado);
    void emitir50(const Lado &lado, Documento50 &d);
    bool grupo54(const Lado &lado);
    bool grupo75();
    void registro90();
    void resultadoDoGrupo(const QString &nome, int errosAntes, bool dependeuDeFalha, bool &falhou);

    Session &m_sessao;
    const Clock &m_relogio;
    IDestinoDoLog &m_log;
    const PedidoDoSintegra &m_pedido;
    std::function<void(int, int)> m_andamento;
    Arquivo m_arquivo;
    int m_etapa = 0;
    // Set back to zero before record 11 and again before the groups; from there it grows to the
    // end, and each group finds its own errors by subtracting the count at its start.
    int m_erros = 0;
    // Rows are counted even when registrar refuses them. Record 90 can still be relied on, because
    // a refusal also raises m_erros and the file is then discarded.
    int m_total50 = 0, m_total54 = 0, m_total75 = 0;
    // Written by resultadoDoGrupo, one per group and side. The flags of 50 are also read by
    // grupo54, so the groups of 50 must run first.
    bool m_falhou50Sai = false, m_falhou50Ent = false, m_falhou54Sai = false, m_falhou54Ent = false;
    // Company
    QString m_cnpj, m_ie, m_uf;
    QVariantMap m_empresa;
};

bool Execucao::registrar(int tipo, const ValoresEmOrdem &v, const QString &linhaDoBanco)
{
    const RecordLayout &r = Registro(tipo);
    QString linha;
    try {
        // The layout throws when a value does not fit; it is caught here so that one bad row does
        // not end the run.
        linha = r.escrever(v, linhaDoBanco);
    } catch (const Error &e) {
        erro(e.message());
        return false;
    }
    // A second check on the finished text, for number and date fields. It catches what fits the
    // width but is not a plain number, such as the minus sign of a negative amount.
    for (const CampoDeRegistro &c : r.campos()) {
        if (c.formato != Formato::N && c.formato != Formato::AAAAMMDD)
            continue;
        // Field positions count from 1, string positions from 0.
        const QStringView campo = QStringView(linha).mid(c.inicio - 1, c.largura);
        for (QChar ch : campo) {
            // isDigit also accepts digits of other scripts, so the code is limited to ASCII as
            // well.
            if (!ch.isDigit() || ch.unicode() > 127) {
                erro(u"O campo \"%1\" (posições %2 a %3 do registro %4) %5 não é um número positivo: \"%6\"."_s
                         .arg(c.nome())
                         .arg(c.inicio)
                         .arg(c.fim())
                         .arg(tipo)
                         .arg(linhaDoBanco, campo.toString().trimmed()));
                return false;
            }
        }
    }
    m_arquivo.escrever(linha);
    return true;
}

bool Execucao::verificarDatas(const QDate &d)
{
    // Both ends of the period count as inside; a date that could not be read fails the first test.
    if (d.isValid() && d >= m_pedido.inicio && d <= m_pedido.fim)
        return true;
    erro(u"Data de Emissão/Recebimento Inválida, A Data está fora do período indicado no Registro10 :: Data: %1 "
         "Período: %2 - %3"_s.arg(data(d), data(m_pedido.inicio), data(m_pedido.fim)));
    return false;
}

// Loads and checks the company, then writes the first record. The checks do not stop at the first
// error, so the log names each missing item at once. It must run before the other records because
// it fills m_empresa, m_cnpj, m_ie and m_uf.
bool Execucao::registro10()
{
    const QDate ini = m_pedido.inicio, fim = m_pedido.fim;
    if (ini.day() != 1)
        erro(u"Data Inicial deve ser igual ao 1º dia do mês indicado %1"_s.arg(data(ini)));
    if (fim < ini)
        erro(u"Data Final deve ser maior que Data Inicial %1> %2"_s.arg(data(ini), data(fim)));
    QSqlQuery q = m_sessao.exec(u"SELECT CNPJEMP, IEEMP, DEEMP, CIDEMP, ESTEMP, FAXEMP, ENDEMP, NUMEMP, COMPLEMP, INSCMUN, "
                                "BAIEMP, CEPEMP, CONTEMP, FONEMP FROM T_EMP WHERE CDEMP = ?"_s,
                                {m_pedido.empresa});
    if (!q.next()) {
        erro(u"Empresa %1 não cadastrada."_s.arg(m_pedido.empresa));
    } else {
        const QSqlRecord rec = q.record();
        // Column names are put in capitals because PostgreSQL returns unquoted names in lower case
        // and the lookups here and in registro11 are case-sensitive.
        for (int i = 0; i < rec.count(); ++i)
            m_empresa.insert(rec.fieldName(i).toUpper(), texto(q.value(i)));
        // Releases the result set before the later queries use the same session.
        q.finish();
        const QString cnpj = m_empresa.value(u"CNPJEMP"_s).toString();
        m_cnpj = SoNumeros(cnpj);
        m_ie = TiraPontuacao(m_empresa.value(u"IEEMP"_s).toString()).trimmed();
        m_uf = m_empresa.value(u"ESTEMP"_s).toString().toUpper();
        if (!ChecaCNPJ(m_cnpj))
            erro(u"CGC/MF ou CPF Inválido :: %1"_s.arg(cnpj));
        if (m_ie.isEmpty())
            erro(u"Unidade da Federação Inválida :: %1"_s.arg(m_ie));
        if (m_empresa.value(u"DEEMP"_s).toString().isEmpty())
            erro(u"Nome do Contribuinte Inválido :: Preenchimento Obrigatório"_s);
        if (m_empresa.value(u"CIDEMP"_s).toString().isEmpty())
            erro(u"Município Inválido :: Preenchimento Obrigatório"_s);
        // A shop without a fax still has to deliver the file: the field is
        // numeric and the layout takes it as zeros.
    }
    // Nothing is written after a failed check. registrar can add an error of its own, which is why
    // the count is tested again below.
    if (m_erros == 0) {
        registrar(10,
                  {{u"cnpj"_s, m_cnpj},
                   {u"ie"_s, m_ie},
                   {u"nome"_s, m_empresa.value(u"DEEMP"_s)},
                   {u"municipio"_s, m_empresa.value(u"CIDEMP"_s)},
                   {u"uf"_s, m_uf},
                   {u"fax"_s, SoNumeros(m_empresa.value(u"FAXEMP"_s).toString())},
                   {u"inicio"_s, ini},
                   {u"fim"_s, fim}},
                  u"da empresa %1"_s.arg(m_pedido.empresa));
    }
    if (m_erros > 0) {
        log(u"%1 Erros ao tentar gerar o Registro Tipo 10 impossivel continuar "_s.arg(m_erros), CorDoLog::Erro);
        return false;
    }
    log(u"1 Registro tipo 10 gerado com sucesso."_s, CorDoLog::Sucesso);
    return true;
}

bool Execucao::registro11()
{
    const QString cep = m_empresa.value(u"CEPEMP"_s).toString();
    if (cep.isEmpty())
        erro(u"CEP Inválido %1"_s.arg(cep));
    // An error only when both are empty; either the street or the district alone is enough.
    if (m_empresa.value(u"ENDEMP"_s).toString().isEmpty() && m_empresa.value(u"BAIEMP"_s).toString().isEmpty())
        erro(u"Complemento ou Número Inválido  :: Pelo menos 1 dos campos deve ser preenchido"_s);
    if (m_erros == 0) {
        registrar(11,
                  {{u"logradouro"_s, m_empresa.value(u"ENDEMP"_s)},
                   {u"numero"_s, NumeroDoEndereco(m_empresa.value(u"NUMEMP"_s).toString())},
                   {u"complemento"_s, ComplementoDoEndereco(m_empresa.value(u"COMPLEMP"_s).toString(),
                                                            m_empresa.value(u"INSCMUN"_s).toString())},
                   {u"bairro"_s, m_empresa.value(u"BAIEMP"_s)},
                   {u"cep"_s, SoNumeros(cep)},
                   {u"contato"_s, m_empresa.value(u"CONTEMP"_s)},
                   {u"telefone"_s, SoNumeros(m_empresa.value(u"FONEMP"_s).toString())}},
                  u"da empresa %1"_s.arg(m_pedido.empresa));
    }
    if (m_erros > 0) {
        log(u"%1 Erros ao tentar gerar o Registro Tipo 11 impossivel continuar "_s.arg(m_erros), CorDoLog::Erro);
        return false;
    }
    log(u"1 Registro tipo 11 gerado com sucesso."_s, CorDoLog::Sucesso);
    return true;
}

void Execucao::resultadoDoGrupo(const QString &nome, int errosDoGrupo, bool dependeuDeFalha, bool &falhou)
{
    // A group without errors of its own still fails when the group it depends on failed, and the
    // log then shows 0 errors for it. The count passed in is that of this group alone.
    falhou = errosDoGrupo > 0 || dependeuDeFalha;
    if (falhou)
        log(u"%1 Erros ao tentar gerar o Registro Tipo %2 impossivel continuar "_s.arg(errosDoGrupo).arg(nome),
            CorDoLog::Erro);
    else
        log(u"Registro tipo %1 gerado com sucesso."_s.arg(nome), CorDoLog::Sucesso);
}

// The header of one document of records 50, read from its first row.
struct Documento50
{
    // The database key that tells documents apart: AUTOCOD for an invoice, NrReq for a receipt.
    // Number and series are not enough, since two suppliers may use the same ones.
    QVariant chave;
    QString numero, serie, modelo, cfop, documento, ie, uf;
    QDate data;
    Decimal total, baseDaNota, aliquotaDaNota;
    // Set only for receipts; emitir50 then builds the single part from the receipt's header.
    bool semItens = false;
    // QMap keeps the keys sorted, so the records come out by CFOP and then rate, and the part that
    // takes the rounding remainder is the one with the highest key.
    QMap<ChaveDaParte, ParteDaAliquota> partes; // by CFOP and rate (in hundredths)
};

// What tells the two sides apart: outgoing invoices are issued by the
// company ("P"), receipts by the supplier ("T").
struct Lado
{
    bool entradas;
    // References to the query constants above, which live as long as the program.
    const QString &sql50;
    const QString &sql54;
    QString nome50, nome54;
};

const Lado &Saidas()
{
    static const Lado l{false, Saidas50, Saidas54, u"50 SAIDA"_s, u"54 SAIDA"_s};
    return l;
}

const Lado &Entradas()
{
    static const Lado l{true, Entradas50, Entradas54, u"50 ENTRADA"_s, u"54 ENTRADA"_s};
    return l;
}

QString ondeDoDocumento(const Lado &lado, const QString &numero, const QString &serie, const QVariant &chave)
{
    // Names the document in error messages. A receipt is shown with its entry number as well,
    // because the supplier's invoice number alone may repeat.
    return lado.entradas ? u"da nota de entrada %1 (entrada %2)"_s.arg(numero, chave.toString())
                         : u"da nota %1 série %2"_s.arg(numero, serie);
}

ValoresDoItem itemDaLinha(const Lado &lado, const LeituraEmFluxo &l)
{
    // Records 50 and 54 both take their item values from here, so the sums of the one agree with
    // the lines of the other. The two queries of a side must therefore use the same aliases for
    // these columns.
    if (lado.entradas)
        return itemDeEntrada(decimal(l.valor(u"QUANTIDADE"_s)), decimal(l.valor(u"PRECO"_s)),
                             decimal(l.valor(u"DESCONTO"_s)), decimal(l.valor(u"ALIQUOTA"_s)),
                             decimal(l.valor(u"BASEITEM"_s)));
    return itemDeSaida(decimal(l.valor(u"QUANTIDADE"_s)), decimal(l.valor(u"PRECO"_s)), decimal(l.valor(u"PERDESC"_s)),
                       decimal(l.valor(u"ALIQUOTA"_s)));
}

// Turns one collected document into its records 50, one per part. The checks only count errors and
// do not return, so the remaining parts are still examined and reported.
void Execucao::emitir50(const Lado &lado, Documento50 &d)
{
    const QString onde = ondeDoDocumento(lado, d.numero, d.serie, d.chave);
    if (d.uf.isEmpty())
        erro(u"Unidade da Federação Inválida :: %1 (%2)"_s.arg(d.uf, onde));
    if (d.numero.isEmpty() || d.numero == u"0")
        erro(u"Numero da Nota fiscal inválido: %1"_s.arg(d.numero));
    verificarDatas(d.data);
    if (d.semItens) {
        // A receipt without item lines keeps the receipt's own rate and base.
        const qint64 aliquota = inteiroEm(d.aliquotaDaNota, 2);
        d.partes.clear();
        // The whole total becomes the net value of one part, with no exempt amount; the base
        // counts only with a positive rate.
        d.partes[{d.cfop, aliquota}] = {inteiroEm(d.total, 2), aliquota > 0 ? inteiroEm(d.baseDaNota, 2) : 0, 0};
    }
    for (auto it = d.partes.cbegin(); it != d.partes.cend(); ++it)
        if (it.key().first.size() != 4)
            erro(u"CFOP inválido %1: \"%2\"."_s.arg(onde, it.key().first));
    QList<qint64> liquidos;
    for (const ParteDaAliquota &p : std::as_const(d.partes))
        liquidos.append(p.liquido);
    // The net values were collected in the map's order, and the loop below walks the map in that
    // same order with i beside it, so totais[i] belongs to the current part.
    const QList<qint64> totais = partesDoTotal(inteiroEm(d.total, 2), liquidos);
    int i = 0;
    for (auto it = d.partes.cbegin(); it != d.partes.cend(); ++it, ++i) {
        const qint64 aliquota = it.key().second;
        const qint64 base = aliquota > 0 ? it.value().base : 0;
        // The part's total is its base, its exempt amount and the rest
        // (untaxed, substituted, expenses), so the three add up to it.
        const qint64 foraDaBase = std::max<qint64>(totais[i] - base, 0);
        // A part of 10000 with a base of 6000 leaves 4000 outside it. An exempt sum of 2500 goes
        // to "isentas" and 1500 to "outras"; an exempt sum of 5000 is limited to 4000 and leaves
        // "outras" at 0.
        const qint64 isentas = std::clamp<qint64>(it.value().isento, 0, foraDaBase);
        registrar(50,
                  {{u"documento"_s, d.documento}, {u"ie"_s, d.ie}, {u"data"_s, d.data}, {u"uf"_s, d.uf},
                   {u"modelo"_s, d.modelo}, {u"serie"_s, d.serie}, {u"numero"_s, d.numero},
                   {u"cfop"_s, it.key().first}, {u"emitente"_s, lado.entradas ? u"T"_s : u"P"_s},
                   {u"total"_s, totais[i]}, {u"base"_s, base}, {u"icms"_s, icmsDe(base, aliquota)},
                   {u"isentas"_s, isentas}, {u"outras"_s, foraDaBase - isentas}, {u"aliquota"_s, aliquota}},
                  onde);
        ++m_total50;
    }
}

// Reads the rows in document order and gathers them until the key changes, then writes the
// finished document. Only one document is held in memory at a time. A period without rows counts
// as a success.
bool Execucao::grupo50(const Lado &lado)
{
    const int antes = m_erros;
    std::optional<Documento50> atual;
    LeituraEmFluxo l(m_sessao, lado.sql50, periodo());
    while (l.proxima()) {
        if (atual && atual->chave != l.valor(u"CHAVE"_s)) {
            emitir50(lado, *atual);
            atual.reset();
        }
        // The header is the same on each row of a document, so it is taken from the first one
        // only.
        if (!atual) {
            Documento50 d;
            d.chave = l.valor(u"CHAVE"_s);
            d.numero = texto(l.valor(u"NUMERO"_s));
            d.serie = serie(l.valor(u"SERIE"_s));
            d.modelo = modelo(l.valor(u"MODELO"_s));
            d.cfop = digitos(l.valor(u"CFOP"_s));
            d.data = diaDe(l.valor(u"DATA"_s));
            d.total = decimal(l.valor(u"TOTAL"_s));
            d.documento = documento(l.valor(u"DOCUMENTO"_s));
            d.ie = inscricao(d.documento, l.valor(u"IE"_s));
            d.uf = texto(l.valor(u"UF"_s)).toUpper();
            if (lado.entradas) {
                d.baseDaNota = decimal(l.valor(u"BASENOTA"_s));
                d.aliquotaDaNota = decimal(l.valor(u"ALIQNOTA"_s));
                // The left join returns a null item number when the receipt has no lines.
                d.semItens = l.valor(u"ITEM"_s).isNull();
            } else if (d.uf.size() != 2) {
                d.uf = m_uf; // a customer without a state is taken as one of the company's state
            }
            atual = d;
        }
        if (atual->semItens)
            continue;
        const ValoresDoItem v = itemDaLinha(lado, l);
        // A receipt item keeps the CFOP of its own operation; an outgoing
        // invoice has one for all its items.
        QString cfop = lado.entradas ? digitos(l.valor(u"CFOPITEM"_s)) : QString();
        if (cfop.isEmpty())
            cfop = atual->cfop;
        // A pair seen for the first time starts at zero, since operator[] creates it. Items of one
        // CFOP and rate thus end in one record 50.
        ParteDaAliquota &p = atual->partes[{cfop, v.aliquota}];
        p.liquido += v.liquido();
        p.base += v.base;
        if (SemTributacao(texto(l.valor(u"CST"_s))))
            p.isento += std::max<qint64>(v.liquido() - v.base, 0);
    }
    // The last document has no following row to trigger its writing, so it is written here.
    if (atual)
        emitir50(lado, *atual);
    bool &falhou = lado.entradas ? m_falhou50Ent : m_falhou50Sai;
    resultadoDoGrupo(lado.nome50, m_erros - antes, false, falhou);
    return !falhou;
}

bool Execucao::grupo54(const Lado &lado)
{
    const int antes = m_erros;
    LeituraEmFluxo l(m_sessao, lado.sql54, periodo());
    QVariant chave;
    int item = 0;
    while (l.proxima()) {
        // The number of the item restarts at 1 with each document. It is counted here and not read
        // from the table, so gaps in the stored sequence do not reach the file.
        if (l.valor(u"CHAVE"_s) != chave) {
            chave = l.valor(u"CHAVE"_s);
            item = 0;
        }
        ++item;
        const QString numero = texto(l.valor(u"NUMERO"_s));
        const QString s = serie(l.valor(u"SERIE"_s));
        const QString onde = u"do item %1 "_s.arg(item) + ondeDoDocumento(lado, numero, s, chave);
        if (numero.isEmpty() || numero == u"0")
            erro(u"Número da Nota Fiscal Inválido: %1"_s.arg(numero));
        if (l.valor(u"PRODUTO"_s).isNull())
            erro(u"Produto %1 %2 não está no cadastro de produtos."_s.arg(texto(l.valor(u"CDITEM"_s)), onde));
        // The same choice as in grupo50: an invoice has one CFOP, a receipt item has its own and
        // falls back on the receipt's. The two must stay alike or items would point to a record 50
        // that does not exist.
        QString cfop = digitos(l.valor(lado.entradas ? u"CFOPITEM"_s : u"CFOP"_s));
        if (cfop.isEmpty() && lado.entradas)
            cfop = digitos(l.valor(u"CFOPNOTA"_s));
        const ValoresDoItem v = itemDaLinha(lado, l);
        registrar(54,
                  {{u"documento"_s, documento(l.valor(u"DOCUMENTO"_s))}, {u"modelo"_s, modelo(l.valor(u"MODELO"_s))},
                   {u"serie"_s, s}, {u"numero"_s, numero}, {u"cfop"_s, cfop},
                   {u"cst"_s, lado.entradas ? CstDoItemDeEntrada(l.valor(u"ORIGEM"_s), texto(l.valor(u"CST"_s)),
                                                                  texto(l.valor(u"CSTCMP"_s)))
                                             : texto(l.valor(u"CST"_s))},
                   {u"item"_s, item},
                   {u"produto"_s, digitos(l.valor(u"CDITEM"_s))},
                   {u"quantidade"_s, inteiroEm(decimal(l.valor(u"QUANTIDADE"_s)), 3)}, {u"valor"_s, v.valor},
                   {u"desconto"_s, v.desconto}, {u"base"_s, v.base},
                   {u"basest"_s, lado.entradas ? inteiroEm(decimal(l.valor(u"BASEST"_s)), 2) : 0},
                   {u"aliquota"_s, v.aliquota}},
                  onde);
        ++m_total54;
    }
    bool &falhou = lado.entradas ? m_falhou54Ent : m_falhou54Sai;
    // The items depend on the documents of their own side only: a failed 50 of receipts does not
    // fail the 54 of sales.
    resultadoDoGrupo(lado.nome54, m_erros - antes, lado.entradas ? m_falhou50Ent : m_falhou50Sai, falhou);
    return !falhou;
}

bool Execucao::grupo75()
{
    const int antes = m_erros;
    // The query holds the period condition twice, for the invoices and for the receipts, so the
    // three values are given twice, six in total.
    QVariantList valores = periodo();
    valores += periodo();
    LeituraEmFluxo l(m_sessao, Produtos75, valores);
    while (l.proxima()) {
        // Reduced to digits exactly as in grupo54, so that the product code here equals the one on
        // the items.
        const QString produto = digitos(l.valor(u"PRODUTO"_s));
        registrar(75,
                  {{u"inicio"_s, m_pedido.inicio}, {u"fim"_s, m_pedido.fim}, {u"produto"_s, produto},
                   {u"descricao"_s, texto(l.valor(u"DESCRICAO"_s)).left(50)},
                   {u"unidade"_s, texto(l.valor(u"UNIDADE"_s))}},
                  u"do produto %1"_s.arg(produto));
        ++m_total75;
    }
    // A local flag, because no later group depends on this one; a failure still reaches executar
    // through m_erros.
    bool falhou = false;
    // The products of both sides, under the name the log has always shown.
    resultadoDoGrupo(u"75 SAIDA"_s, m_erros - antes, false, falhou);
    return !falhou;
}

void Execucao::registro90()
{
    // The 3 stands for the records 10, 11 and 90 itself: 12 records 50, 40 records 54 and 25
    // records 75 give a total of 80. It must run after the groups, when the counts are complete.
    registrar(90,
              {{u"cnpj"_s, m_cnpj}, {u"ie"_s, m_ie}, {u"total50"_s, m_total50}, {u"total54"_s, m_total54},
               {u"total75"_s, m_total75}, {u"total"_s, m_total50 + m_total54 + m_total75 + 3}},
              u"de totais"_s);
}

// Runs the steps in file order. Without a valid company there is nothing to build on, so a failure
// of record 10 or 11 ends the run at once; after that the groups run whatever the earlier ones
// returned, and the decision to keep the file comes at the end.
ResultadoDoSintegra Execucao::executar()
{
    const QString agora = m_relogio.now().toString(u"dd/MM/yyyy hh:mm:ss"_s);
    m_log.limpar();
    const QString inicio = u"Geração de arquivo magnético do sintegra iniciado em %1"_s.arg(agora);
    log(inicio, CorDoLog::Andamento);
    ResultadoDoSintegra r;
    // Asked before the file is committed, because afterwards it would exist in any case.
    const bool existia = QFileInfo::exists(m_pedido.arquivo);
    m_arquivo.abrir();
    bool ok = registro10();
    etapa();
    if (ok) {
        m_erros = 0;
        ok = registro11();
        etapa();
    }
    if (!ok) {
        r.erros = m_erros;
        m_arquivo.descartar();
        return r;
    }
    m_erros = 0;
    grupo50(Saidas());
    etapa();
    grupo50(Entradas());
    etapa();
    grupo54(Saidas());
    etapa();
    grupo54(Entradas());
    etapa();
    grupo75();
    etapa();
    registro90();
    etapa();
    r.total50 = m_total50;
    r.total54 = m_total54;
    r.total75 = m_total75;
    r.erros = m_erros;
    // One error anywhere gives up the whole file, so no incomplete declaration takes the place of
    // an earlier one. The result still carries the counts and errors.
    if (m_erros > 0 || m_falhou50Sai || m_falhou50Ent || m_falhou54Sai || m_falhou54Ent) {
        m_arquivo.descartar();
        log(u"%1 Erro(s) encontrado(s): nenhum arquivo foi gravado. Corrija os dados indicados e gere o arquivo "
            "novamente."_s.arg(m_erros),
            CorDoLog::Erro);
        return r;
    }
    // Can still throw when the file cannot be put in place; the result is marked as saved only
    // after it returns.
    m_arquivo.concluir();
    etapa();
    r.gravado = true;
    // The messages of the single steps are cleared and replaced by a summary with the final
    // counts. A failed run keeps its log, since the errors stand there.
    m_log.limpar();
    log(inicio, CorDoLog::Andamento);
    if (existia)
        log(u"Arquivo de saída existente substituído: %1"_s.arg(m_pedido.arquivo), CorDoLog::Erro);
    log(u"Arquivo de saída criado: %1"_s.arg(m_pedido.arquivo), CorDoLog::Sucesso);
    log(u"1 Registro tipo 10 gerado com sucesso."_s, CorDoLog::Sucesso);
    log(u"1 Registro tipo 11 gerado com sucesso."_s, CorDoLog::Sucesso);
    log(u"%1 Registro(s) tipo 50 gerado(s) com sucesso."_s.arg(m_total50), CorDoLog::Sucesso);
    log(u"%1 Registro(s) tipo 54 gerado(s) com sucesso."_s.arg(m_total54), CorDoLog::Sucesso);
    log(u"%1 Registro(s) tipo 75 gerado(s) com sucesso."_s.arg(m_total75), CorDoLog::Sucesso);
    log(u"1 Registro tipo 90 gerado com sucesso."_s, CorDoLog::Sucesso);
    log(u"%1 Registro(s) gerado(s) com sucesso."_s.arg(m_total50 + m_total54 + m_total75 + 3), CorDoLog::Andamento);
    log(u"Geração de arquivo magnético do Sintegra concluída em %1"_s.arg(
            m_relogio.now().toString(u"dd/MM/yyyy hh:mm:ss"_s)),
        CorDoLog::Andamento);
    return r;
}

} // namespace

// Month 2 of 2024 gives 1 to 29 February and the file "SINTEGRA02.txt". The name has no year, so
// the same month of another year in the same folder has the same name. An impossible month leaves
// both dates invalid, which gerar refuses.
PedidoDoSintegra PedidoDoMes(int empresa, int ano, int mes, const QString &pasta)
{
    PedidoDoSintegra p;
    p.empresa = empresa;
    p.inicio = QDate(ano, mes, 1);
    p.fim = p.inicio.isValid() ? QDate(ano, mes, p.inicio.daysInMonth()) : QDate();
    p.arquivo = QDir(pasta).filePath(u"SINTEGRA%1.txt"_s.arg(mes, 2, 10, QLatin1Char('0')));
    return p;
}

GeracaoDoSintegra::GeracaoDoSintegra(Session &sessao, const Clock &relogio, IDestinoDoLog &log)
    : m_sessao(sessao), m_relogio(relogio), m_log(log)
{
}

// Throws for a request that cannot be run, before the database or the file is touched. Faults in
// the data do not throw; they are logged and counted in the result.
ResultadoDoSintegra GeracaoDoSintegra::gerar(const PedidoDoSintegra &pedido)
{
    if (pedido.empresa <= 0)
        throw Error(u"Informe a empresa do arquivo do Sintegra."_s);
    if (!pedido.inicio.isValid() || !pedido.fim.isValid())
        throw Error(u"Escolha o mês do arquivo do Sintegra."_s);
    if (pedido.arquivo.trimmed().isEmpty())
        throw Error(u"Informe o caminho do arquivo de saída."_s);
    // One snapshot for the whole run, so every record 54 finds the invoice of
    // its record 50 even while the shop goes on selling: SQLite's read
    // transaction keeps one by itself, PostgreSQL must be asked for it. The
    // run only reads; its transaction is rolled back.
    Transaction leitura(m_sessao);
    // Must be the first command of the transaction: PostgreSQL refuses to change the isolation
    // level after a query has run in it.
    if (m_sessao.dialect().engine() == Dialect::Engine::PostgreSQL)
        m_sessao.command(u"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY"_s);
    Execucao e(m_sessao, m_relogio, m_log, pedido, andamento);
    return e.executar();
}

} // namespace vx::sintegra
