/*
 * Records boxes of lots with their stock movements, exchanges them as a text file, mails that file
 * and answers queries about received boxes. Receipt and dispatch run through one routine that
 * differs by table, movement type and repeat rule; the write-off of a single box builds its
 * movement with the same helper. In each of these the box rows and the ledger writes share one
 * transaction, committed last, so stock and boxes change together. The file's writer and reader
 * depend on the same column order and number format.
 */
#include "stock/inventory/LotesDeCaixas.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/inventory/DatasNoBanco.h"
#include "stock/inventory/LoteDeEstoque.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// An invalid date is stored as NULL.
QVariant opcional(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The decimal as the file writes it: "," and as many decimals as needed.
QString decimal(Currency v)
{
    return SemZerosNoFim(v.toInvariantString(4), u'.').replace(u'.', u',');
}

// The exact product of two values as the file writes it: the eight
// decimals the product can have, without the zeros that end them.
QString produtoDoArquivo(Currency a, Currency b)
{
    // The raw values carry four decimals each, so their product carries eight. For 1.5 and 2.25
    // that is 15000 * 22500 = 337500000, written as 3,375. The 128 bits are needed because two
    // large 64-bit values would overflow a 64-bit product.
    const __int128 p = static_cast<__int128>(a.raw()) * b.raw();
    unsigned __int128 m = p < 0 ? static_cast<unsigned __int128>(-p) : static_cast<unsigned __int128>(p);
    QString digitos;
    do {
        digitos.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    // Nine digits leave at least one before the point: 0.5 * 0.25 gives 12500000, padded to
    // 012500000 and written as 0,125. Zero is padded the same way.
    while (digitos.size() < 9)
        digitos.prepend(u'0');
    digitos.insert(digitos.size() - 8, u'.');
    return SemZerosNoFim((p < 0 ? u"-"_s : QString()) + digitos, u'.').replace(u'.', u',');
}

// The file has no quoting, so a separator or line break left in a text would shift the fields that
// follow it. One blank replaces each such character and the length stays the same.
QString textoDoArquivo(const QString &t)
{
    QString r = t;
    for (QChar &ch : r)
        if (ch == u';' || ch == u'\r' || ch == u'\n')
            ch = u' ';
    return r;
}

// Reads a number typed the Brazilian way: every point is taken for a thousands mark and dropped,
// then the comma becomes the decimal point, so "1.234,5" reads as 1234.5. A blank text is zero,
// which is different from the empty optional that callers treat as a format error.
std::optional<Currency> decimalLido(QString t)
{
    t.remove(u'.');
    t = t.trimmed();
    if (t.isEmpty())
        return Currency();
    t.replace(u',', u'.');
    return Currency::parseInvariant(t);
}

// Never fails: a text matching none of the three forms, a blank or an impossible day such as
// "31/02/2026" included, gives the start of `hoje`. A bad date therefore does not stop an import.
QDateTime dataLida(const QString &t, const QDate &hoje)
{
    const QString x = t.trimmed();
    for (const QString &formato : {u"dd/MM/yyyy"_s, u"dd/MM/yyyy hh:mm:ss"_s, u"dd/MM/yyyy hh:mm"_s}) {
        const QDateTime d = QDateTime::fromString(x, formato);
        if (d.isValid())
            return d;
    }
    return hoje.startOfDay();
}

// Builds the movement shared by receipt, dispatch and write-off; `tipo` is "E" for an entry and
// "S" for an exit. The balance belongs to the logged company while the product is looked up under
// the head office. `numdoc` is the lot number for receipt and dispatch, but the box number for a
// write-off.
procedures::StockMovement movimento(const ContextoDoLote &c, const QDateTime &agora, qint64 cditem, qint64 numdoc,
                                    Currency qtde, Currency preco, const QString &tipo, const QString &obs,
                                    qint64 clifor, qint64 empfor)
{
    procedures::StockMovement mv;
    mv.cdemp = c.empresa;
    mv.cditem = cditem;
    mv.empitem = c.matriz;
    mv.qtde = qtde.roundedHalfAwayFromZero(4);
    mv.st = tipo;
    mv.especie = u"P"_s;
    mv.numdoc = QString::number(numdoc);
    mv.valor = preco.roundedHalfAwayFromZero(4).toVariant();
    // The posting day follows the session's working day, so it can differ from the document's day
    // below, which always comes from the clock.
    mv.data = (c.dataDeTrabalho.isValid() ? c.dataDeTrabalho : agora.date()).startOfDay();
    // The document's day is the computer's date, without the hour.
    mv.datadoc = agora.date().startOfDay();
    mv.clifor = clifor;
    mv.empfor = empfor;
    mv.numof = QString();
    mv.obs = obs.left(40);
    mv.obsit = obs.left(40);
    mv.codusu = c.usuario;
    mv.empmov = c.empresa;
    mv.empven = c.empresa;
    mv.ip = c.ip;
    return mv;
}

QString recebidoAntes(const QDateTime &dia, const QString &usuario)
{
    return u"Lote recebido anteriormente, no dia '%1' Por '%2'"_s.arg(dia.date().toString(u"dd/MM/yyyy"_s),
                                                                        usuario.trimmed());
}

enum class Sentido : std::uint8_t { Recebimento, Envio };

// Each box is checked against the table, inserted and added to the posting; the ledger is written
// once after the loop. A refused box is skipped and the others go on, whereas an exception leaves
// before the commit and nothing is kept.
ConfirmacaoDoLote gravar(Session &s, const QList<CaixaDoLote> &caixas, const ContextoDoLote &c, const Clock &clock,
                         Sentido sentido)
{
    const bool recebe = sentido == Sentido::Recebimento;
    const QString tabela = recebe ? u"T_LOTE"_s : u"T_LOTEENV"_s;
    // Read once, so all rows and movements of the run carry the same day even when it passes
    // midnight.
    const QDateTime agora = clock.now();
    ConfirmacaoDoLote r;
    Transaction tx(s);
    QList<qint64> itens;
    for (const CaixaDoLote &x : caixas)
        itens << x.cditem;
    // The products of all boxes are locked before the first row is read or inserted, because the
    // posting accepts no movement until then. With no boxes there is nothing to lock and the run
    // ends with zero recorded.
    LoteDeEstoque lote(s);
    if (!itens.isEmpty())
        lote.travar(itens);
    for (const CaixaDoLote &x : caixas) {
        // On a receipt a negative number counts as 0, meaning no number; a dispatch keeps the
        // numbers as given.
        const qint64 nLote = recebe ? std::max<qint64>(0, x.lote) : x.lote;
        const qint64 nCaixa = recebe ? std::max<qint64>(0, x.caixa) : x.caixa;
        // A received box without a number is never a repeat; a dispatched
        // one is compared by product, lot and box always.
        if (!recebe || nCaixa != 0) {
            QString sql = u"SELECT DATA, USUARIO FROM %1 WHERE CDITEM = ?"_s.arg(tabela);
            QVariantList v{x.cditem};
            // A received box with a number but no lot is compared by product and box across every
            // lot: box 7 without a lot is refused if box 7 of that product came in under lot 10.
            // The value is appended together with its condition to keep the placeholders in step.
            if (!recebe || nLote != 0) {
                sql += u" AND LOTE = ?"_s;
                v << nLote;
            }
            sql += u" AND CAIXA = ? ORDER BY AUTOCOD"_s;
            v << nCaixa;
            QSqlQuery q = s.exec(sql, v);
            QStringList antes;
            // Rows inserted earlier in this same run are found too, as the query runs in the same
            // transaction. A numbered box listed twice is recorded once, and the second is refused
            // with today's date in its message.
            while (q.next())
                antes << recebidoAntes(q.value(0).toDateTime(), q.value(1).toString());
            if (!antes.isEmpty()) {
                // One message goes in for each earlier row, so the number of refusals can exceed
                // the number of boxes skipped.
                r.recusas << antes;
                continue;
            }
        }
        try {
            s.command(u"INSERT INTO %1 (DATA, CDITEM, QTDE, LOTE, CAIXA, FABRICACAO, VALIDADE, PESO, PRECO, "
                      "CONFERENTE, OBS, USUARIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(tabela),
                      {agora.date().startOfDay(), x.cditem, x.unidades.toVariant(), nLote, nCaixa,
                       opcional(x.fabricacao), opcional(x.validade), x.peso.toVariant(), x.preco.toVariant(),
                       c.conferente, x.obs.trimmed().left(120), c.usuario.left(10)});
        } catch (const DbError &e) {
            // The user is told which box stopped the whole confirmation.
            throw DbError(u"Erro ao inserir o item: '%1' da caixa: '%2' \r%3"_s.arg(x.cditem).arg(nCaixa).arg(
                              e.message()),
                          e.detail(), e.nativeCode());
        }
        // Reached only once the box row is in, so a refused box moves no stock. This adds to the
        // posting in memory; the database sees it at gravar() below.
        lote.lancar(movimento(c, agora, x.cditem, x.lote, x.unidades, x.preco, recebe ? u"E"_s : u"S"_s, x.obs,
                              c.clienteProprio, c.empresaDoClienteProprio));
        ++r.gravadas;
    }
    // Must come before the commit, so that box rows and balances are kept or undone as one.
    if (!lote.vazio())
        lote.gravar();
    tx.commit();
    return r;
}

} // namespace

// Plain equality, zeros included: two rows of one product and lot with box 0 are the same here,
// although the receipt never takes box 0 for a repeat.
bool MesmaCaixa(const CaixaDoLote &a, const CaixaDoLote &b)
{
    return a.cditem == b.cditem && a.caixa == b.caixa && a.lote == b.lote;
}

ClienteProprio ClienteDaEmpresa(Session &s, const QString &deemp)
{
    QSqlQuery q = s.exec(u"SELECT CDCLI, CDEMP FROM T_CLI WHERE TRIM(DECLI) LIKE ? ORDER BY CDEMP, CDCLI"_s,
                         {deemp.trimmed()});
    ClienteProprio c;
    // Each match overwrites the one before, so the record with the highest CDEMP, and within it
    // the highest CDCLI, remains.
    while (q.next())
        c = {q.value(0).toLongLong(), q.value(1).toLongLong()};
    return c;
}

QStringList ConfirmacaoDoLote::mensagens() const
{
    // The closing message is added even when boxes were refused; concluida() is what tells the two
    // outcomes apart.
    return recusas + QStringList{MensagemDeLoteConcluido};
}

ConfirmacaoDoLote GravarRecebimento(Session &s, const QList<CaixaDoLote> &caixas, const ContextoDoLote &c,
                                    const Clock &clock)
{
    return gravar(s, caixas, c, clock, Sentido::Recebimento);
}

ConfirmacaoDoLote GravarEnvio(Session &s, const QList<CaixaDoLote> &caixas, const ContextoDoLote &c,
                              const Clock &clock)
{
    return gravar(s, caixas, c, clock, Sentido::Envio);
}

// The moment 05/03/2026 14:07:09 gives "Lote05032026140709.csv". Names differ by the second, so
// two files of the same second share one.
QString NomeDoArquivoDoLote(const QDateTime &m)
{
    return u"Lote"_s + m.toString(u"ddMMyyyyhhmmss"_s) + u".csv"_s;
}

QByteArray ConteudoDoArquivoDoLote(const QList<CaixaDoLote> &caixas)
{
    QString t = u"cditem;deitem;lote;fabricacao;validade;unidades;caixa;peso;preco;obs;_registro;_total;\r\n"_s;
    int registro = 0;
    for (const CaixaDoLote &x : caixas) {
        // The order must match the header line above and the positions LerArquivoDoLote reads: 0
        // product, 2 lot, 3 and 4 dates, 5 units, 6 box, 7 weight, 8 price, 9 note. Description,
        // record number and total are written but not read back.
        const QStringList campos{QString::number(x.cditem),
                                 textoDoArquivo(x.deitem),
                                 QString::number(x.lote),
                                 DiaLongo(x.fabricacao),
                                 DiaLongo(x.validade),
                                 decimal(x.unidades),
                                 QString::number(x.caixa),
                                 x.peso.isZero() ? QString() : decimal(x.peso),
                                 decimal(x.preco),
                                 textoDoArquivo(x.obs),
                                 QString::number(++registro),
                                 produtoDoArquivo(x.unidades, x.preco)};
        for (const QString &campo : campos)
            t += campo + u';';
        t += u"\r\n"_s;
    }
    // The byte order mark tells spreadsheet programs that the text is UTF-8.
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}

QString GerarArquivoDoLote(const QList<CaixaDoLote> &caixas, const QString &pasta, const QDateTime &momento)
{
    const QString caminho = QDir(pasta).filePath(NomeDoArquivoDoLote(momento));
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failed
    // write leaves no half-written lot file under the final name.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(ConteudoDoArquivoDoLote(caixas)) < 0 || !f.commit())
        throw Error(u"Não foi possível gravar o arquivo do lote: "_s + caminho, f.errorString());
    return caminho;
}

// Turns the file back into boxes, line by line. A malformed number ends the reading with `erro`
// set and the boxes gathered so far still in the result, so callers must look at `erro` before
// using them.
LeituraDoLote LerArquivoDoLote(Session &s, const QByteArray &conteudo, const QDate &hoje, qint64 matriz)
{
    QString texto = QString::fromUtf8(conteudo);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    const QStringList linhas = texto.split(u'\n');
    LeituraDoLote r;
    // Starts at 1: the header line is skipped unread, so columns are known by position and not by
    // title.
    for (qsizetype n = 1; n < linhas.size(); ++n) {
        QString linha = linhas.at(n);
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue;
        QStringList f = linha.split(u';');
        // Short lines are filled with blanks so that the fixed positions up to 9 exist. Missing
        // numbers then read as zero and missing dates as today, but a missing product code still
        // stops the import.
        while (f.size() < 10)
            f << QString();
        CaixaDoLote x;
        // A product code that is no integer, a blank one too, stops the
        // import: the box of that line is not dropped without a word.
        bool ok = true;
        x.cditem = f.at(0).trimmed().toLongLong(&ok);
        // A blank lot or box is 0 and leaves `ok` as it was; any other text sets `ok` to whether
        // it is an integer.
        const auto inteiro = [&ok](const QString &t) -> qint64 {
            if (t.trimmed().isEmpty())
                return 0;
            const qint64 v = t.trimmed().toLongLong(&ok);
            return v;
        };
        const auto unidades = decimalLido(f.at(5));
        const auto peso = decimalLido(f.at(7));
        const auto preco = decimalLido(QString(f.at(8)).remove(u"R$"_s));
        // toLongLong overwrites `ok` with true as well as false. Without this guard, a good lot
        // number would hide a bad product code read before it, and the same holds for the box
        // below.
        if (ok)
            x.lote = inteiro(f.at(2));
        if (ok)
            x.caixa = inteiro(f.at(6));
        if (!ok || !unidades || !peso || !preco) {
            r.erro = MensagemDeFormatoDoLote;
            return r;
        }
        x.fabricacao = dataLida(f.at(3), hoje);
        x.validade = dataLida(f.at(4), hoje);
        x.unidades = *unidades;
        x.peso = *peso;
        x.preco = *preco;
        x.obs = f.at(9).trimmed();
        // Checked after the format, so a line with zero units but an unreadable price stops the
        // import instead of being skipped.
        if (x.cditem <= 0 || x.unidades <= Currency())
            continue;
        // The description comes from the product register, not from the file. An unknown product
        // gives an empty one and its box is still returned.
        x.deitem = s.scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s, {x.cditem, matriz})
                       .toString()
                       .trimmed()
                       .left(120);
        r.caixas << x;
    }
    return r;
}

const QList<Setting> &ConfiguracaoDoEmailDeLotes::declarations()
{
    // The entries must stand in the order of the enum Key, since declaration() uses the key as an
    // index. The assertion below compares only the count, and only in debug builds, so two swapped
    // entries would go unnoticed. The password is the one entry without an environment variable or
    // fallback.
    static const QList<Setting> list{
        {.group = u"Estoque/Lotes"_s, .key = u"SmtpServidor"_s, .label = u"Servidor de envio dos lotes (SMTP)"_s,
         .environment = "VENDRIX_LOTES_SMTP"},
        {.group = u"Estoque/Lotes"_s, .key = u"SmtpPorta"_s, .kind = Setting::Kind::Number, .fallback = u"465"_s,
         .label = u"Porta do servidor de envio dos lotes"_s, .minimum = 1, .maximum = 65535,
         .environment = "VENDRIX_LOTES_PORTA"},
        {.group = u"Estoque/Lotes"_s, .key = u"SmtpUsuario"_s, .label = u"Usuário do e-mail dos lotes"_s,
         .environment = "VENDRIX_LOTES_USUARIO"},
        {.group = u"Estoque/Lotes"_s, .key = u"EmailRemetente"_s, .label = u"E-mail remetente dos lotes"_s,
         .environment = "VENDRIX_LOTES_REMETENTE"},
        {.group = u"Estoque/Lotes"_s, .key = u"SmtpSenha"_s, .kind = Setting::Kind::Secret,
         .label = u"Senha do e-mail dos lotes"_s},
        {.group = u"Estoque/Lotes"_s, .key = u"CaDoServidor"_s,
         .label = u"Certificado adicional (CA) do servidor dos lotes"_s, .environment = "VENDRIX_LOTES_CA"},
    };
    Q_ASSERT(list.size() == CaDoServidor + 1);
    return list;
}

const Setting &ConfiguracaoDoEmailDeLotes::declaration(Key key)
{
    return declarations()[key];
}

TEmail ContaDoEmailDeLotes()
{
    using C = ConfiguracaoDoEmailDeLotes;
    TEmail conta;
    conta.servidor = C::declaration(C::Servidor).text();
    conta.porta = QString::number(C::declaration(C::Porta).number());
    conta.usuario = C::declaration(C::Usuario).text();
    conta.Senha = C::declaration(C::Senha).text();
    // Port 465's way: TLS from the first byte.
    conta.SSL = true;
    conta.TLS = true;
    // Checked here so that a missing server is reported as a setting to fill in, before any
    // connection is tried.
    if (conta.servidor.isEmpty())
        throw Error(u"Informe o servidor de envio dos lotes nas configurações."_s);
    return conta;
}

MensagemDeEmail MensagemDoLote(const QString &destinatario, const QString &nomeDoUsuario, const QString &arquivo)
{
    MensagemDeEmail m;
    m.destinatario = destinatario.trimmed();
    m.assunto = nomeDoUsuario.trimmed() + u" - Arquivo de Lote gerado."_s;
    QString html;
    // The " " entries become blank lines, as every entry ends in a line break. Each text is
    // escaped before the tags are added.
    for (const QString &l : {u"Olá,"_s, u" "_s, u"Segue em anexo o arquivo"_s, u"do lote enviado."_s, u" "_s,
                             u"Qualquer problema, me mantenha informado, por favor."_s, u" "_s, u" "_s, u" "_s})
        html += l.toHtmlEscaped() + u"<br>\r\n"_s;
    m.html = html;
    m.nomeDoRemetente = nomeDoUsuario.trimmed();
    m.anexos << arquivo;
    return m;
}

bool DestinoDoLoteValido(const QString &d)
{
    return !d.trimmed().isEmpty() && d.contains(u'@');
}

void EnviarEmailDoLote(const QString &destinatario, const QString &nomeDoUsuario, const QString &arquivo)
{
    using C = ConfiguracaoDoEmailDeLotes;
    TEmail conta = ContaDoEmailDeLotes();
    const QString remetente = C::declaration(C::Remetente).text();
    // With no user set, the sender's address serves as the login; if both are blank the login
    // stays blank.
    if (!remetente.isEmpty() && conta.usuario.isEmpty())
        conta.usuario = remetente;
    MensagemDeEmail m = MensagemDoLote(destinatario, nomeDoUsuario, arquivo);
    m.remetente = remetente;
    TEnviadorDeEmail(conta, C::declaration(C::CaDoServidor).text()).Enviar(m);
}

// Reads the box, marks it delivered and posts the exit. The first check of ENTREGUE gives the
// early answer; the conditional UPDATE decides between two stations, because it changes no row
// when the other has already set 'S', and the error then leaves before any movement is posted.
void BaixarCaixa(Session &s, qint64 autocod, const ContextoDoLote &c, const Clock &clock)
{
    const QDateTime agora = clock.now();
    Transaction tx(s);
    QSqlQuery q = s.exec(u"SELECT CDITEM, QTDE, LOTE, CAIXA, PRECO, ENTREGUE FROM T_LOTE WHERE AUTOCOD = ?"_s,
                         {autocod});
    if (!q.next())
        throw Error(u"Caixa não encontrada!"_s);
    const qint64 cditem = q.value(0).toLongLong();
    const Currency qtde = ValorDaCelula(q.value(1));
    const qint64 nLote = q.value(2).toLongLong(), nCaixa = q.value(3).toLongLong();
    const Currency preco = ValorDaCelula(q.value(4));
    if (q.value(5).toString().trimmed() == u"S")
        throw Error(u"Esta caixa já foi entregue ou baixada!"_s);
    // Ends the read of the row before the same row is updated.
    q.finish();
    // Taking the row first: a second station writing the same box off
    // finds it taken.
    if (s.command(u"UPDATE T_LOTE SET ENTREGUE = 'S' WHERE AUTOCOD = ? AND COALESCE(ENTREGUE, '') <> 'S'"_s,
                  {autocod}) == 0)
        throw Error(u"Esta caixa já foi entregue ou baixada!"_s);
    LoteDeEstoque lote(s);
    lote.travar({cditem});
    // The box number is the document and the note holds both, as in "Baixa da Caixa nr.: 12 do
    // Lote: 345". The fixed words take 30 characters, so the cut at 40 in movimento() leaves ten
    // digits for the two numbers together.
    lote.lancar(movimento(c, agora, cditem, nCaixa, qtde, preco, u"S"_s,
                          u"Baixa da Caixa nr.: %1 do Lote: %2"_s.arg(nCaixa).arg(nLote), c.empresa, c.empresa));
    lote.gravar();
    tx.commit();
}

// Builds the statement filter by filter; a blank filter adds nothing. Placeholders are positional,
// so each helper must append its condition and its value together, and `v` starts with the company
// of the join, which comes first in the text. Column names and operators come from literals in
// this function, and what the user typed is bound as a value.
QList<CaixaRecebida> ConsultarCaixas(Session &s, const FiltroDeCaixas &f)
{
    QString sql = u"SELECT L.AUTOCOD, L.DATA, L.CDITEM, I.DEITEM, L.QTDE, L.LOTE, L.CAIXA, L.FABRICACAO, "
                  "L.VALIDADE, L.PRECO, L.OBS, L.USUARIO, COALESCE(L.ENTREGUE, 'N'), L.PEDIDO FROM T_LOTE L "
                  "LEFT JOIN T_ITENS I ON I.CDITEM = L.CDITEM AND I.CDEMP = ? WHERE 1 = 1"_s;
    QVariantList v{f.matriz};
    // Text that is no integer raises an error naming the field, instead of searching for 0.
    const auto inteiro = [](const QString &t, const QString &nome) {
        bool ok = false;
        const qint64 n = t.trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(nome + u" inválido: "_s + t.trimmed());
        return n;
    };
    const auto igual = [&](const QString &t, const char *coluna, const QString &nome) {
        if (t.trimmed().isEmpty())
            return;
        sql += u" AND L.%1 = ?"_s.arg(QString::fromLatin1(coluna));
        v << inteiro(t, nome);
    };
    const auto periodo = [&](const std::optional<QDate> &d, const char *coluna, const char *op) {
        if (!d)
            return;
        sql += u" AND "_s + colunaDeData(s, u"L."_s + QString::fromLatin1(coluna)) + u' ' +
               QString::fromLatin1(op) + u" ?"_s;
        // An end date covers its whole day: up to 31/12/2026 becomes "before 01/01/2027 00:00", so
        // hours stored on the 31st are included.
        v << valorDeData(s, QString::fromLatin1(op) == u"<"_s ? d->addDays(1).startOfDay() : d->startOfDay());
    };
    igual(f.produto, "CDITEM", u"Produto"_s);
    periodo(f.fabricacaoDe, "FABRICACAO", ">=");
    periodo(f.fabricacaoAte, "FABRICACAO", "<");
    const auto quantidade = [&](const QString &t, const char *op) {
        if (t.trimmed().isEmpty())
            return;
        // Typed in the same form as the file's numbers, so "1.234,5" filters by 1234.5.
        const auto q = decimalLido(t);
        if (!q)
            throw Error(u"Unidades inválidas: "_s + t.trimmed());
        sql += u" AND L.QTDE %1 ?"_s.arg(QString::fromLatin1(op));
        v << q->toVariant();
    };
    quantidade(f.unidadesDe, ">=");
    quantidade(f.unidadesAte, "<=");
    igual(f.lote, "LOTE", u"Lote"_s);
    periodo(f.validadeDe, "VALIDADE", ">=");
    periodo(f.validadeAte, "VALIDADE", "<");
    igual(f.caixa, "CAIXA", u"Caixa"_s);
    igual(f.pedido, "PEDIDO", u"Pedido"_s);
    if (!f.cliente.trimmed().isEmpty()) {
        sql += u" AND L.PEDIDO IN (SELECT NRVEN_V FROM T_VENDAS WHERE CDCLI_V = ?)"_s;
        v << inteiro(f.cliente, u"Cliente"_s);
    }
    periodo(f.chegadaDe, "DATA", ">=");
    periodo(f.chegadaAte, "DATA", "<");
    // The boxes separated for orders issued in the period.
    const auto separadas = [&](const std::optional<QDate> &d, const char *op) {
        if (!d)
            return;
        // EXISTS rather than a join, so a box matched by several separation rows still appears
        // once.
        sql += u" AND EXISTS (SELECT 1 FROM T_ITSEP SP JOIN T_VENDAS SV ON SV.NRVEN_V = SP.NRVEN WHERE "
               "(SP.CAIXA = L.CAIXA OR SP.LOTE = L.LOTE) AND "_s +
               colunaDeData(s, u"SV.EMISVEN_V"_s) + u' ' + QString::fromLatin1(op) + u" ?)"_s;
        v << valorDeData(s, QString::fromLatin1(op) == u"<"_s ? d->addDays(1).startOfDay() : d->startOfDay());
    };
    separadas(f.periodoDe, ">=");
    separadas(f.periodoAte, "<");
    // "E" keeps the delivered boxes and "N" those whose mark is null or blank; any other status
    // leaves both in.
    if (f.status == u"E")
        sql += u" AND L.ENTREGUE = 'S'"_s;
    else if (f.status == u"N")
        sql += u" AND COALESCE(L.ENTREGUE, '') = ''"_s;
    // DATA is stored without the hour by the receipt, so AUTOCOD puts the boxes of one day in the
    // order they were recorded.
    QSqlQuery q = s.exec(sql + u" ORDER BY L.DATA, L.AUTOCOD"_s, v);
    QList<CaixaRecebida> r;
    while (q.next()) {
        CaixaRecebida c;
        // The AUTOCOD of the row, which is the key BaixarCaixa expects. The values below are read
        // by position and must follow the SELECT list.
        c.nrlan = q.value(0).toLongLong();
        c.data = q.value(1).toDateTime();
        c.cditem = q.value(2).toLongLong();
        c.deitem = q.value(3).toString().trimmed();
        // Holds the units of the box (QTDE), not a weight, so total() is units times price.
        c.peso = ValorDaCelula(q.value(4));
        c.lote = q.value(5).toLongLong();
        c.caixa = q.value(6).toLongLong();
        c.fabricacao = q.value(7).toDateTime();
        c.validade = q.value(8).toDateTime();
        c.preco = ValorDaCelula(q.value(9));
        c.obs = q.value(10).toString().trimmed();
        c.usuario = q.value(11).toString().trimmed();
        c.entregue = q.value(12).toString().trimmed();
        c.pedido = q.value(13).toLongLong();
        r << c;
    }
    return r;
}

QString ClienteDaCaixa(Session &s, qint64 pedido)
{
    // A box no order has taken reads as order 0, and the query is spared.
    if (pedido <= 0)
        return {};
    return s.scalar(u"SELECT C.DECLI FROM T_VENDAS V JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND C.CDEMP = V.EMPCLI "
                    "WHERE V.NRVEN_V = ?"_s,
                    {pedido})
        .toString()
        .trimmed();
}

QList<PedidoDoLote> PedidosDoLote(Session &s, qint64 lote, qint64 cditem)
{
    // DISTINCT because the join with T_LOTE yields one row per box: an order that took three boxes
    // of the lot is listed once. The inner joins leave out an order whose customer, seller or
    // payment records are not found.
    QSqlQuery q = s.exec(
        u"SELECT DISTINCT V.NRVEN_V, V.EMISVEN_V, V.CDCLI_V, C.DECLI, V.TOTVEN_V, VE.DEVEN, G.DEFPG, T.DETPG "
        "FROM T_VENDAS V JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND C.CDEMP = V.EMPCLI JOIN T_FPGTO G ON G.CDFPG = "
        "V.CDFPG_V JOIN T_TPGTO T ON T.CDTPG = V.CDTPG_V JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V JOIN T_LOTE L ON "
        "L.PEDIDO = V.NRVEN_V WHERE L.LOTE = ? AND L.CDITEM = ? ORDER BY V.NRVEN_V"_s,
        {lote, cditem});
    QList<PedidoDoLote> r;
    while (q.next()) {
        PedidoDoLote p;
        p.nrven = q.value(0).toLongLong();
        p.emissao = q.value(1).toDateTime();
        p.cdcli = q.value(2).toLongLong();
        p.decli = q.value(3).toString().trimmed().left(60);
        p.total = ValorDaCelula(q.value(4));
        p.deven = q.value(5).toString().trimmed();
        p.defpg = q.value(6).toString().trimmed();
        p.detpg = q.value(7).toString().trimmed();
        r << p;
    }
    return r;
}

QList<ClienteDoLote> ClientesDoLote(Session &s, qint64 lote, qint64 cditem)
{
    // COUNT(*) counts joined rows, one for each box: a customer with a single order of three boxes
    // shows 3. The payment and seller joins supply no column here, but they leave out the same
    // orders as PedidosDoLote does.
    QSqlQuery q = s.exec(
        u"SELECT V.CDCLI_V, C.DECLI, COUNT(*) FROM T_VENDAS V JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND C.CDEMP = "
        "V.EMPCLI JOIN T_FPGTO G ON G.CDFPG = V.CDFPG_V JOIN T_TPGTO T ON T.CDTPG = V.CDTPG_V JOIN T_VENDE VE ON "
        "VE.CDVEN = V.CDVEN_V JOIN T_LOTE L ON L.PEDIDO = V.NRVEN_V WHERE L.LOTE = ? AND L.CDITEM = ? "
        "GROUP BY V.CDCLI_V, C.DECLI ORDER BY C.DECLI"_s,
        {lote, cditem});
    QList<ClienteDoLote> r;
    while (q.next())
        r << ClienteDoLote{q.value(0).toLongLong(), q.value(1).toString().trimmed().left(60), q.value(2).toInt()};
    return r;
}

} // namespace vx::stock
