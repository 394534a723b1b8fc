#include "registers/auxiliary/ImportacaoDeCadastros.h"

#include "core/db/AjustesDaConsulta.h"
#include "core/db/Session.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/LeitorTabular.h"
#include "core/util/TextFile.h"
#include "core/util/TextFold.h"
#include "core/util/Texts.h"

#include <QFileInfo>
#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace sql = procedures::sql;

namespace {

constexpr int ColunasDeClientes = 15;
constexpr int ColunasDeItens = 13;

// Texts of a date and time as the shop's system writes them; today's date
// when the text is none of them.
QDateTime dataOuHoje(const QString &texto, const QDateTime &agora)
{
    const QString t = texto.trimmed();
    for (const QString &formato : {u"dd/MM/yyyy hh:mm:ss"_s, u"dd/MM/yyyy hh:mm"_s, u"dd/MM/yyyy"_s,
                                   u"d/M/yyyy H:mm:ss"_s, u"d/M/yyyy H:mm"_s, u"d/M/yyyy"_s, u"dd/MM/yy"_s}) {
        const QDateTime d = QDateTime::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    return QDateTime(agora.date(), QTime(0, 0));
}

// Half of the way to the nearest ten-thousandth of num/den, ties to even.
Currency divididoAoPar(Currency valor, qint64 num, qint64 den)
{
    const qint64 produto = valor.raw() * num;
    qint64 q = produto / den;
    const qint64 resto = produto % den;
    const qint64 dobro = 2 * (resto < 0 ? -resto : resto);
    if (dobro > den || (dobro == den && (q % 2) != 0))
        q += produto < 0 ? -1 : 1;
    return Currency::fromRaw(q);
}

LinhaPreparada recusar(int linha, int coluna, const QString &motivo)
{
    LinhaPreparada p;
    p.recusa = LinhaRecusada{linha, coluna, motivo};
    return p;
}

std::optional<LinhaPreparada> colunasDemais(const QStringList &campos, int linha, int esperadas)
{
    if (campos.size() >= esperadas)
        return std::nullopt;
    return recusar(linha, int(campos.size()) + 1,
                   u"a linha tem %1 colunas; o leiaute pede %2"_s.arg(campos.size()).arg(esperadas));
}

// A decimal number typed with the decimal comma; ".", "-" and "/" are
// dropped first, as the shop's exports group thousands with them.
std::optional<Currency> decimal(const QString &texto, const char *vazio)
{
    QString t = TiraPontuacao(texto.trimmed());
    if (t.isEmpty())
        t = QString::fromLatin1(vazio);
    return Currency::parse(t);
}

std::optional<int> inteiro(const QString &digitos)
{
    bool ok = false;
    const int n = digitos.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QVariant valor(const sql::Columns &colunas, const QString &nome)
{
    for (const auto &[c, v] : colunas)
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

BatchStatement comandoDeAtualizar(const QString &tabela, const sql::Columns &colunas, const QString &chave,
                                  const QVariant &codigo)
{
    QStringList sets;
    QVariantList valores;
    for (const auto &[c, v] : colunas) {
        sets << c + u" = ?"_s;
        valores << sql::bind(sql::fit(tabela, c, v));
    }
    valores << codigo;
    // Names come from this file's layouts, never from the imported text.
    return {u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(tabela, sets.join(u", "_s), chave), valores};
}

void atualizar(Session &s, const QString &tabela, const sql::Columns &colunas, const QString &chave, const QVariant &codigo)
{
    const BatchStatement comando = comandoDeAtualizar(tabela, colunas, chave, codigo);
    s.command(comando.sql, comando.values);
}

} // namespace

int ColunasDoLeiaute(LeiauteDeImportacao leiaute)
{
    return leiaute == LeiauteDeImportacao::Clientes ? ColunasDeClientes : ColunasDeItens;
}

QString LinhaRecusada::texto() const
{
    if (coluna > 0)
        return u"Linha %1, coluna %2: %3"_s.arg(linha).arg(coluna).arg(motivo);
    return u"Linha %1: %2"_s.arg(linha).arg(motivo);
}

LinhaPreparada PrepararCliente(const QStringList &c, int linha, const QDateTime &agora)
{
    if (auto r = colunasDemais(c, linha, ColunasDeClientes))
        return *r;
    const QString decli = RemoveAcentos(c[1]).trimmed().left(60);
    QString fantcli = RemoveAcentos(c[2]).trimmed().left(60);
    if (fantcli.isEmpty())
        fantcli = decli;
    const QString documento = TiraPontuacao(c[3].trimmed());
    QString inscricao = TextFold::digitsOnly(c[4]);
    if (inscricao.isEmpty())
        inscricao = u"ISENTO"_s;
    const QString endcli = RemoveAcentos(c[5]).trimmed().left(60);
    const QString cidcli = c[6].trimmed().toUpper().left(10);
    const QString estcli = c[7].trimmed().left(2);
    const QString cepcli = TextFold::digitsOnly(c[8]);
    const QString fone = TextFold::digitsOnly(c[10]);
    const bool comDdd = fone.size() > 9;
    QString numcli = TextFold::digitsOnly(endcli);
    if (numcli.isEmpty())
        numcli = u"S/N"_s;
    const qsizetype hifen = endcli.indexOf(u'-');
    const QString baicli = (hifen < 0 ? endcli : endcli.mid(hifen + 1)).trimmed().left(30);
    const QString endent = endcli.left(60) + u","_s + numcli;

    LinhaPreparada p;
    p.colunas = {
        {u"OLDCOD"_s, c[0].trimmed()},
        {u"DECLI"_s, decli},
        {u"FANTCLI"_s, fantcli},
        {u"CNPJ_CPFCLI"_s, documento},
        {u"TIPOCLI"_s, documento.size() <= 11 ? u"F"_s : u"J"_s},
        {u"INSC_RGCLI"_s, inscricao},
        {u"ENDCLI"_s, endcli},
        {u"CIDCLI"_s, cidcli},
        {u"ESTCLI"_s, estcli},
        {u"CEPCLI"_s, cepcli},
        {u"CONTATO"_s, c[9].trimmed().left(50)},
        {u"DDDCLI"_s, comDdd ? fone.left(2) : u"92"_s},
        {u"FONECLI"_s, comDdd ? fone.mid(2, 9) : fone},
        {u"EMAILCLI"_s, c[11].trimmed().left(60)},
        {u"DATACADCLI"_s, dataOuHoje(c[12], agora)},
        {u"PREFCLI"_s, c[13].trimmed().left(70)},
        {u"DTULTATIV"_s, dataOuHoje(c[14], agora)},
        {u"NUMCLI"_s, numcli},
        {u"BAICLI"_s, baicli},
        {u"CDEMP"_s, 1},
        {u"ATIVOCLI"_s, u"S"_s},
        {u"ENDENT"_s, endent},
        {u"BAIENT"_s, baicli},
        {u"CIDENT"_s, cidcli},
        {u"ESTENT"_s, estcli},
        {u"CEPENT"_s, cepcli},
        {u"ENDCOB"_s, endent},
        {u"BAICOB"_s, baicli},
        {u"CIDCOB"_s, cidcli},
        {u"ESTCOB"_s, estcli},
        {u"CEPCOB"_s, cepcli},
        {u"UPDATEDAT"_s, agora},
    };
    return p;
}

LinhaPreparada PrepararItem(const QStringList &c, int linha, const QDateTime &agora)
{
    if (auto r = colunasDemais(c, linha, ColunasDeItens))
        return *r;
    LinhaPreparada p;
    const QString antigo = TextFold::digitsOnly(c[0]);
    if (!antigo.isEmpty()) {
        const std::optional<int> n = inteiro(antigo);
        if (!n)
            return recusar(linha, 1, u"o código antigo \"%1\" é grande demais"_s.arg(c[0].trimmed()));
        p.colunas << qMakePair(u"OLDCOD"_s, QVariant(*n));
    }
    const std::optional<Currency> peso = decimal(c[6], "0,00");
    if (!peso)
        return recusar(linha, 7, u"o peso \"%1\" não é um número"_s.arg(c[6].trimmed()));
    const std::optional<Currency> preco = decimal(c[8], "1,00");
    if (!preco)
        return recusar(linha, 9, u"o preço \"%1\" não é um número"_s.arg(c[8].trimmed()));
    const QString fornecedor = TextFold::digitsOnly(c[9]);
    const std::optional<int> cdfor = fornecedor.isEmpty() ? std::optional<int>(0) : inteiro(fornecedor);
    if (!cdfor)
        return recusar(linha, 10, u"o código do fornecedor \"%1\" é grande demais"_s.arg(c[9].trimmed()));
    QString ncm = TextFold::digitsOnly(c[10]);
    if (ncm.isEmpty())
        ncm = u"00000000"_s;
    QString cest = TextFold::digitsOnly(c[11]);
    if (cest.isEmpty())
        cest = u"0000000"_s;
    const QString unidade = c[7].left(3).trimmed().toUpper();
    const Currency valcmp = divididoAoPar(*preco, 1, 2);

    p.colunas << qMakePair(u"BARCODEIT"_s, QVariant(c[1].trimmed()))
              << qMakePair(u"DEITEM"_s, QVariant(RemoveAcentos(QString(c[2]).remove(u'"')).trimmed().left(60).toUpper()))
              << qMakePair(u"COD_DO_FAB"_s, QVariant(c[3].trimmed().toUpper()))
              << qMakePair(u"OBSITEM"_s, QVariant(c[4].trimmed().left(70).toUpper()))
              << qMakePair(u"MRCITEM"_s, QVariant(c[5].trimmed()))
              << qMakePair(u"PESOLQ"_s, QVariant::fromValue(*peso))
              << qMakePair(u"PESOBR"_s, QVariant::fromValue(*peso))
              << qMakePair(u"UNDVEN"_s, QVariant(unidade))
              << qMakePair(u"MEDCMP"_s, QVariant(unidade))
              << qMakePair(u"PRECO"_s, QVariant::fromValue(*preco))
              << qMakePair(u"CDFOR"_s, QVariant(*cdfor))
              << qMakePair(u"CLASFIS"_s, QVariant(ncm))
              << qMakePair(u"CODNCM"_s, QVariant(ncm))
              << qMakePair(u"CEST"_s, QVariant(cest))
              << qMakePair(u"DEFAT"_s, QVariant(c[12].trimmed().toUpper()))
              << qMakePair(u"PRECOMIN"_s, QVariant::fromValue(divididoAoPar(*preco, 95, 100)))
              << qMakePair(u"VALCMP"_s, QVariant::fromValue(valcmp))
              << qMakePair(u"VALCMPMD"_s, QVariant::fromValue(valcmp))
              << qMakePair(u"CUSTO"_s, QVariant::fromValue(valcmp))
              << qMakePair(u"CUSTOMD"_s, QVariant::fromValue(valcmp))
              << qMakePair(u"MARGEM"_s, QVariant::fromValue(Currency::fromInt(100)))
              << qMakePair(u"ATIVOSN"_s, QVariant(u"S"_s))
              << qMakePair(u"ATIVOPROD"_s, QVariant(u"S"_s))
              << qMakePair(u"NEGATIVO"_s, QVariant(u"s"_s))
              << qMakePair(u"DISPVEN"_s, QVariant(u"S"_s))
              << qMakePair(u"CODCST"_s, QVariant(u"060"_s))
              << qMakePair(u"CDEMP"_s, QVariant(1))
              << qMakePair(u"DTALTERACAO"_s, QVariant(QDateTime(agora.date(), QTime(0, 0))))
              << qMakePair(u"updatedAt"_s, QVariant(agora));
    return p;
}

QString ArquivoDeRecusas(const QString &arquivo)
{
    const QFileInfo f(arquivo);
    return f.dir().filePath(f.completeBaseName() + u".rejeitadas.txt"_s);
}

QString ResultadoDaImportacao::mensagem() const
{
    if (recusadas.isEmpty() && !cancelada)
        return u"Processo concluído com sucesso!!!"_s;
    QString m = u"%1 importados, %2 atualizados, %3 recusados."_s.arg(importados).arg(atualizados).arg(recusadas.size());
    if (cancelada)
        m = u"Importação interrompida. "_s + m;
    if (!arquivoDeRecusas.isEmpty())
        m += u"\nAs linhas recusadas estão em %1"_s.arg(QDir::toNativeSeparators(arquivoDeRecusas));
    return m;
}

namespace {

constexpr int LinhasPorBloco = 2000;

// SQLite's page cache at 64 MiB while it lives, then as it was.
class CacheDaImportacao
{
public:
    explicit CacheDaImportacao(Session &s) : m_session(s)
    {
        if (!s.dialect().isSQLite())
            return;
        m_antes = s.scalar(u"PRAGMA cache_size"_s);
        s.command(u"PRAGMA cache_size = -65536"_s);
    }
    ~CacheDaImportacao()
    {
        if (!m_antes.isValid())
            return;
        try {
            m_session.command(u"PRAGMA cache_size = %1"_s.arg(m_antes.toLongLong()));
        } catch (...) {
            // Only the cache's size stays larger until the connection closes.
        }
    }
    CacheDaImportacao(const CacheDaImportacao &) = delete;
    CacheDaImportacao &operator=(const CacheDaImportacao &) = delete;

private:
    Session &m_session;
    QVariant m_antes;
};

} // namespace

ImportacaoDeCadastros::ImportacaoDeCadastros(Session &session, LeiauteDeImportacao leiaute,
                                             std::function<QDateTime()> agora)
    : m_session(session), m_leiaute(leiaute), m_agora(std::move(agora))
{
}

// The lookups take the smallest code of the rows found as MIN(code + 0):
// of MIN(code) PostgreSQL makes a walk of the primary key in code order,
// filtering every row, whenever its statistics (taken while the register was
// small) put few rows in the table; a line that matches nobody then reads
// the whole register, and an import of a large file slows down with every
// line it adds. Over an expression the lookup goes through the index of the
// name or description.
struct ImportacaoDeCadastros::ClientesDoBloco
{
    // By the line's place in the block.
    QList<QVariant> existentes;
    // The name, document and registration of each customer the block
    // added, as stored.
    QSet<QStringList> novos;
};

namespace {

bool nulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// The lookups over tables the import itself fills are planned for their
// values: a plan kept from a table's first, empty state would read the
// whole register for every line on PostgreSQL. The rows a block writes are
// not planned so: each is written by its key, and its triggers'
// statements, planned again for every row, cost more than the row.
AjustesDaConsulta pelosValores()
{
    AjustesDaConsulta ajustes;
    ajustes.planoPelosValores = true;
    return ajustes;
}

QVariant procurarPelosValores(Session &s, const QString &sql, const QVariantList &valores)
{
    const AjustesEmVigor emVigor(s, pelosValores());
    return s.scalar(sql, valores);
}

// A block's lookup, its rows read whole. It runs as a kept statement, its
// values bound by place: through Qt's SQLite driver the block's thousand
// and more marks become named ones, which SQLite matches to each other one
// by one, and the statement would be parsed again for every block.
QList<QVariantList> linhasDaBusca(Session &s, const QString &sql, const QVariantList &valores)
{
    const AjustesEmVigor emVigor(s, pelosValores());
    return s.runBatch({BatchStatement{sql, valores}}).rows.value(0);
}

const QStringList ChaveDoCliente{u"DECLI"_s, u"CNPJ_CPFCLI"_s, u"INSC_RGCLI"_s};

// A line's name, document and registration as texts, as given or as the
// row stores them (cut to the columns' widths).
QStringList chaveDoCliente(const sql::Columns &colunas, bool guardada)
{
    QStringList chave;
    for (const QString &c : ChaveDoCliente)
        chave << (guardada ? sql::fit(u"T_CLI"_s, c, valor(colunas, c)) : valor(colunas, c)).toString();
    return chave;
}

} // namespace

bool ImportacaoDeCadastros::gravarCliente(const sql::Columns &colunas, ClientesDoBloco *bloco, int lugar)
{
    QVariant existente;
    // The block's lookup ran before any of its lines was written: a line
    // that may be a customer the block itself added asks the database again.
    if (!bloco || (nulo(bloco->existentes.value(lugar)) && bloco->novos.contains(chaveDoCliente(colunas, false))))
        existente = procurarPelosValores(
            m_session, u"SELECT MIN(CDCLI + 0) FROM T_CLI WHERE DECLI = ? AND CNPJ_CPFCLI = ? AND INSC_RGCLI = ?"_s,
            {valor(colunas, u"DECLI"_s), valor(colunas, u"CNPJ_CPFCLI"_s), valor(colunas, u"INSC_RGCLI"_s)});
    else
        existente = bloco->existentes.value(lugar);
    if (existente.isValid() && !existente.isNull()) {
        atualizar(m_session, u"T_CLI"_s, colunas, u"CDCLI"_s, existente);
        return false;
    }
    sql::insert(m_session, u"T_CLI"_s, colunas, u"CDCLI"_s);
    if (bloco)
        bloco->novos.insert(chaveDoCliente(colunas, true));
    return true;
}

// The stored code (the smallest) of each line's name, document and
// registration, by the line's place, in one statement; the database
// compares the values as the lookup of a single line does.
ImportacaoDeCadastros::ClientesDoBloco
ImportacaoDeCadastros::procurarClientesDoBloco(const QList<const sql::Columns *> &linhas)
{
    ClientesDoBloco bloco;
    bloco.existentes.resize(linhas.size());
    QStringList chaves;
    QVariantList valores;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        chaves << u"(CAST(? AS INTEGER), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT))"_s;
        valores << int(i);
        for (const QString &c : ChaveDoCliente)
            valores << valor(*linhas[i], c);
    }
    for (const QVariantList &linha : linhasDaBusca(m_session, u"WITH k (n, d, c, i) AS (VALUES %1) SELECT k.n, (SELECT MIN(t.CDCLI + 0) FROM T_CLI t "
                                                 "WHERE t.DECLI = k.d AND t.CNPJ_CPFCLI = k.c AND t.INSC_RGCLI = k.i) FROM k"_s
                                                     .arg(chaves.join(u", "_s)),
                                                 valores)) {
        const int n = linha.value(0).toInt();
        if (n >= 0 && n < bloco.existentes.size())
            bloco.existentes[n] = linha.value(1);
    }
    return bloco;
}

struct ImportacaoDeCadastros::ItensDoBloco
{
    // By the line's place in the block.
    QList<QVariant> existentes, codigos, empresas;
    QDateTime agora; // of the block's last line
    // The description and barcode of each item the block added, as stored.
    QSet<QPair<QString, QString>> novos;
    // The rows of the lines not sent yet, sent together (one round trip on
    // PostgreSQL instead of one per line): the updates as they come, the
    // new items of the same columns in one INSERT, added when a line of
    // other columns comes or the rows are sent.
    sql::Batch escritas;
    QStringList colunasNovas;
    QList<QVariantList> novasLinhas;
    QList<int> lugaresNovos;
    // Each INSERT added: its first statement in `escritas`, how many, and
    // the places of its lines in order; the database gives their codes in
    // the same order.
    struct Inclusao
    {
        int primeiro, comandos;
        QList<int> lugares;
    };
    QList<Inclusao> inclusoes;
};

namespace {


// A line's description and barcode as texts: equal texts are what the
// database's comparison needs to find one item by the other.
QPair<QString, QString> chaveDoItem(const sql::Columns &colunas)
{
    return qMakePair(valor(colunas, u"DEITEM"_s).toString(), valor(colunas, u"BARCODEIT"_s).toString());
}

// The same, as the row is stored (cut to the columns' widths).
QPair<QString, QString> chaveGuardada(const sql::Columns &colunas)
{
    return qMakePair(sql::fit(u"T_ITENS"_s, u"DEITEM"_s, valor(colunas, u"DEITEM"_s)).toString(),
                     sql::fit(u"T_ITENS"_s, u"BARCODEIT"_s, valor(colunas, u"BARCODEIT"_s)).toString());
}

} // namespace

bool ImportacaoDeCadastros::gravarItem(const sql::Columns &colunas, const QDateTime &agora, ItensDoBloco *bloco,
                                       int lugar)
{
    QVariant existente;
    // The block's lookup ran before any of its lines was written: a line
    // that may be an item the block itself added asks the database again.
    if (!bloco || (nulo(bloco->existentes.value(lugar)) && bloco->novos.contains(chaveDoItem(colunas)))) {
        // It is looked up among the rows of the lines before it.
        if (bloco)
            escreverPendentes(*bloco);
        existente = procurarPelosValores(m_session, u"SELECT MIN(CDITEM + 0) FROM T_ITENS WHERE DEITEM = ? AND BARCODEIT = ?"_s,
                                         {valor(colunas, u"DEITEM"_s), valor(colunas, u"BARCODEIT"_s)});
    } else {
        existente = bloco->existentes.value(lugar);
    }
    QVariant cditem = existente;
    const bool novo = nulo(existente);
    if (novo) {
        sql::Columns todas = colunas;
        todas << qMakePair(u"DATACADIT"_s, QVariant(QDateTime(agora.date(), QTime(0, 0))))
              << qMakePair(u"CreatedAt"_s, QVariant(agora));
        if (bloco) {
            QStringList nomes;
            QVariantList linha;
            for (const auto &[c, v] : std::as_const(todas)) {
                nomes << c;
                linha << v;
            }
            if (nomes != bloco->colunasNovas)
                incluirNovos(*bloco);
            bloco->colunasNovas = nomes;
            bloco->novasLinhas << linha;
            bloco->lugaresNovos << lugar;
            bloco->novos.insert(chaveGuardada(colunas));
        } else {
            cditem = sql::insert(m_session, u"T_ITENS"_s, todas, u"CDITEM"_s);
        }
    } else if (bloco) {
        bloco->escritas.add(comandoDeAtualizar(u"T_ITENS"_s, colunas, u"CDITEM"_s, existente));
    } else {
        atualizar(m_session, u"T_ITENS"_s, colunas, u"CDITEM"_s, existente);
    }
    if (bloco) {
        bloco->codigos[lugar] = cditem;
        bloco->empresas[lugar] = valor(colunas, u"CDEMP"_s);
        bloco->agora = agora;
        return novo;
    }
    // A zero balance in every company that has none; existing balances stay.
    m_session.command(u"INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO, DTALTSLD) "
                      "SELECT ?, e.CDEMP, ?, 0, ? FROM T_EMP e WHERE NOT EXISTS "
                      "(SELECT 1 FROM T_SALDOIT s WHERE s.CDITEM = ? AND s.CDEMP = e.CDEMP)"_s,
                      {cditem, valor(colunas, u"CDEMP"_s), sql::bind(agora), cditem});
    return novo;
}

void ImportacaoDeCadastros::incluirNovos(ItensDoBloco &bloco)
{
    if (bloco.novasLinhas.isEmpty())
        return;
    const QList<BatchStatement> comandos =
        sql::insertStatements(m_session.dialect(), u"T_ITENS"_s, bloco.colunasNovas, bloco.novasLinhas, u"CDITEM"_s);
    bloco.inclusoes << ItensDoBloco::Inclusao{bloco.escritas.add(comandos), int(comandos.size()), bloco.lugaresNovos};
    bloco.novasLinhas.clear();
    bloco.lugaresNovos.clear();
}

void ImportacaoDeCadastros::escreverPendentes(ItensDoBloco &bloco)
{
    incluirNovos(bloco);
    if (bloco.escritas.isEmpty())
        return;
    bloco.escritas.run(m_session);
    for (const ItensDoBloco::Inclusao &i : std::as_const(bloco.inclusoes)) {
        const QList<qint64> codigos = bloco.escritas.insertedKeys(i.primeiro, i.comandos);
        if (codigos.size() != i.lugares.size())
            throw Error(u"O banco devolveu %1 códigos para %2 itens incluídos."_s.arg(codigos.size()).arg(i.lugares.size()));
        for (qsizetype k = 0; k < codigos.size(); ++k)
            bloco.codigos[i.lugares.at(k)] = codigos.at(k);
    }
    bloco.escritas = sql::Batch();
    bloco.inclusoes.clear();
}

void ImportacaoDeCadastros::gravarSaldosDoBloco(const ItensDoBloco &bloco)
{
    // A zero balance in every company that has none, for every item of the
    // block once; existing balances stay.
    QStringList linhas;
    QVariantList valores;
    QSet<qint64> vistos;
    for (qsizetype i = 0; i < bloco.codigos.size(); ++i) {
        const QVariant &c = bloco.codigos.at(i);
        if (nulo(c) || vistos.contains(c.toLongLong()))
            continue;
        vistos.insert(c.toLongLong());
        linhas << u"(CAST(? AS INTEGER), CAST(? AS INTEGER))"_s;
        valores << c << bloco.empresas.at(i);
    }
    if (linhas.isEmpty())
        return;
    valores << sql::bind(bloco.agora);
    m_session.command(u"WITH b (cditem, empitem) AS (VALUES %1) "
                      "INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO, DTALTSLD) "
                      "SELECT b.cditem, e.CDEMP, b.empitem, 0, ? FROM b CROSS JOIN T_EMP e WHERE NOT EXISTS "
                      "(SELECT 1 FROM T_SALDOIT s WHERE s.CDITEM = b.cditem AND s.CDEMP = e.CDEMP)"_s.arg(
                          linhas.join(u", "_s)),
                      valores);
}

// The stored code (the smallest) of each line's description and barcode,
// by the line's place, in one statement; the database compares the values
// as the lookup of a single line does.
ImportacaoDeCadastros::ItensDoBloco ImportacaoDeCadastros::procurarItensDoBloco(const QList<const sql::Columns *> &linhas)
{
    ItensDoBloco bloco;
    bloco.existentes.resize(linhas.size());
    bloco.codigos.resize(linhas.size());
    bloco.empresas.resize(linhas.size());
    QStringList chaves;
    QVariantList valores;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        chaves << u"(CAST(? AS INTEGER), CAST(? AS VARCHAR(255)), CAST(? AS VARCHAR(255)))"_s;
        valores << int(i) << valor(*linhas[i], u"DEITEM"_s) << valor(*linhas[i], u"BARCODEIT"_s);
    }
    for (const QVariantList &linha : linhasDaBusca(m_session, u"WITH k (n, d, b) AS (VALUES %1) SELECT k.n, (SELECT MIN(i.CDITEM + 0) FROM T_ITENS i WHERE "
                                                 "i.DEITEM = k.d AND i.BARCODEIT = k.b) FROM k"_s.arg(chaves.join(u", "_s)),
                                                 valores)) {
        const int n = linha.value(0).toInt();
        if (n >= 0 && n < bloco.existentes.size() && !nulo(linha.value(1)))
            bloco.existentes[n] = linha.value(1);
    }
    return bloco;
}

bool ImportacaoDeCadastros::gravar(const LinhaPreparada &linha, const QDateTime &agora, ItensDoBloco *bloco, int lugar,
                                   ClientesDoBloco *clientes)
{
    return m_leiaute == LeiauteDeImportacao::Clientes ? gravarCliente(linha.colunas, clientes, lugar)
                                                       : gravarItem(linha.colunas, agora, bloco, lugar);
}

ResultadoDaImportacao ImportacaoDeCadastros::importar(const QString &arquivo, bool ignorarPrimeiraLinha,
                                                      const Progresso &progresso)
{
    QList<LeitorTabular::Linha> linhas = LeitorTabular::ler(arquivo);
    if (ignorarPrimeiraLinha && !linhas.isEmpty())
        linhas.removeFirst();

    ResultadoDaImportacao r;
    r.lidas = int(linhas.size());
    int feitas = 0;
    // SQLite's page cache is raised while the file goes in: the lookups and
    // the indexes of a large register otherwise reread their pages from the
    // file at every line.
    CacheDaImportacao cache(m_session);
    // The lines are committed in blocks, since a commit waits for the disk
    // and one per line made a large file take many minutes. A block is
    // written without a savepoint per line (on PostgreSQL each costs two
    // round trips), its customers or items looked up and its items given
    // their balance rows by one statement each, its items' rows sent
    // together; when one of its lines fails, the block is taken back
    // and written again line by line, each in a savepoint of its own, so
    // the refused line takes back only its own rows. A cancelled import
    // keeps the lines read.
    struct Pendente
    {
        int numero;
        LinhaPreparada linha;
        QDateTime agora;
    };
    QList<Pendente> bloco;
    auto escreverBloco = [&] {
        if (bloco.isEmpty())
            return;
        int novos = 0, alterados = 0;
        bool falhou = false;
        {
            Transaction tx(m_session);
            try {
                std::optional<ItensDoBloco> itens;
                std::optional<ClientesDoBloco> clientes;
                QList<const sql::Columns *> colunas;
                for (const Pendente &p : bloco)
                    colunas << &p.linha.colunas;
                if (m_leiaute == LeiauteDeImportacao::Itens)
                    itens = procurarItensDoBloco(colunas);
                else
                    clientes = procurarClientesDoBloco(colunas);
                for (qsizetype i = 0; i < bloco.size(); ++i) {
                    const bool novo = gravar(bloco[i].linha, bloco[i].agora, itens ? &*itens : nullptr, int(i),
                                             clientes ? &*clientes : nullptr);
                    ++(novo ? novos : alterados);
                }
                if (itens) {
                    escreverPendentes(*itens);
                    // Its balance rows are looked up among those the import
                    // added, by their values too.
                    PlanejarPelosValoresAteOFim(m_session);
                    gravarSaldosDoBloco(*itens);
                }
                tx.commit();
            } catch (const Error &) {
                falhou = true;
            }
        }
        if (falhou) {
            novos = alterados = 0;
            Transaction tx(m_session);
            // Line by line, each line's lookup and rows planned for their
            // values, as a block's lookups are.
            PlanejarPelosValoresAteOFim(m_session);
            for (const Pendente &p : bloco) {
                try {
                    Transaction linha(m_session);
                    const bool novo = gravar(p.linha, p.agora);
                    linha.commit();
                    ++(novo ? novos : alterados);
                } catch (const Error &e) {
                    r.recusadas << LinhaRecusada{p.numero, 0, e.message()};
                }
            }
            tx.commit();
        }
        r.importados += novos;
        r.atualizados += alterados;
        bloco.clear();
    };
    for (const LeitorTabular::Linha &linha : linhas) {
        const QDateTime agora = m_agora();
        LinhaPreparada p = m_leiaute == LeiauteDeImportacao::Clientes
            ? PrepararCliente(linha.campos, linha.numero, agora)
            : PrepararItem(linha.campos, linha.numero, agora);
        if (p.recusa) {
            r.recusadas << *p.recusa;
        } else {
            bloco << Pendente{linha.numero, std::move(p), agora};
            if (bloco.size() == LinhasPorBloco)
                escreverBloco();
        }
        ++feitas;
        if (progresso && !progresso(feitas, r.lidas) && feitas < r.lidas) {
            r.cancelada = true;
            break;
        }
    }
    escreverBloco();
    // The lines refused on writing were named when their block was redone.
    std::stable_sort(r.recusadas.begin(), r.recusadas.end(),
                     [](const LinhaRecusada &a, const LinhaRecusada &b) { return a.linha < b.linha; });

    if (!r.recusadas.isEmpty()) {
        QStringList texto;
        for (const LinhaRecusada &l : r.recusadas)
            texto << l.texto();
        r.arquivoDeRecusas = ArquivoDeRecusas(arquivo);
        QSaveFile f(r.arquivoDeRecusas);
        if (!f.open(QIODevice::WriteOnly) || f.write(TextFile::joinLines(texto).toUtf8()) < 0 || !f.commit())
            throw Error(u"As linhas recusadas não puderam ser gravadas em %1: %2"_s.arg(r.arquivoDeRecusas, f.errorString()));
    }
    return r;
}

} // namespace vx::registers
