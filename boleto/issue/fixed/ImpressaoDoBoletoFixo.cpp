/*
 * Turns open titles into ready boletos: numbers them when needed, gathers what the page shows and,
 * for a marked run, writes the PDFs. PrepararBoletoFixo is the core, checking the title, reusing
 * or assigning its number and reading company, invoice and payer inside one transaction. The two
 * batch functions find each title's bank entry through contasDosPortadores and entradaDoTitulo,
 * then work title by title. The first Error a title raises ends the run and comes back as text in
 * erro, beside the titles already done.
 */
#include "boleto/issue/fixed/ImpressaoDoBoletoFixo.h"

#include "boleto/issue/ContaDeCobranca.h"
#include "boleto/issue/EmissaoDeBoletos.h"
#include "boleto/issue/NumeracaoDeBoletos.h"
#include "boleto/issue/fixed/LayoutDoBoletoFixo.h"
#include "boleto/issue/fixed/SantanderPeloComponente.h"
#include "core/report/Renderer.h"
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "core/util/VendrixHome.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QDir>
#include <QHash>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::boleto::fixo {

namespace {

QString txt(const QSqlQuery &q, int i) { return q.value(i).toString().trimmed(); }
Currency moeda(const QSqlQuery &q, int i) { return Currency::fromVariant(q.value(i)); }

// Finds the account by its CDBAN text and hands its COD back through cod, which is the key
// PrepararBoletoFixo needs to draw the account's next number.
ContaDoBoleto lerConta(Session &s, const QString &cdban, int &cod)
{
    QSqlQuery q = s.exec(u"SELECT COD, CARTEIRA, CONTRATO, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, CBHOST FROM T_BCO "
                         "WHERE TRIM(CDBAN) = ?"_s,
                         {cdban});
    if (!q.next())
        throw Error(u"Banco %1 não encontrado no cadastro de bancos e portadores."_s.arg(cdban));
    cod = q.value(0).toInt();
    ContaDoBoleto c;
    c.carteira = txt(q, 1);
    c.contrato = txt(q, 2);
    c.agencia = txt(q, 3);
    c.digAgencia = txt(q, 4);
    c.conta = txt(q, 5);
    c.digConta = txt(q, 6);
    c.cbhost = q.value(7).isNull() ? QString() : txt(q, 7);
    return c;
}

} // namespace

PagadorDoBoleto LerPagador(Session &session, int codcli, int empcli)
{
    QSqlQuery c = session.exec(u"SELECT DECLI, CNPJ_CPFCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, CEPCLI, "
                               "ENDCOB, BAICOB, CIDCOB, ESTCOB, CEPCOB FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s,
                               {codcli, empcli});
    PagadorDoBoleto p;
    // A customer that is gone is no error: the payer comes back with empty fields.
    if (!c.next())
        return p;
    // Each billing column falls back to the main one independently of the others. With ENDCOB "O
    // Mesmo" and CIDCOB "Santos", the street comes from ENDCLI and the city stays "Santos". The "O
    // Mesmo" test applies to column 8, the street, and ignores case.
    const auto cobranca = [&c](int principal, int deCobranca) {
        const QString cob = txt(c, deCobranca);
        return cob.isEmpty() || (deCobranca == 8 && cob.compare(u"O Mesmo"_s, Qt::CaseInsensitive) == 0) ? txt(c, principal) : cob;
    };
    p.nome = txt(c, 0);
    p.documento = txt(c, 1);
    p.rua = cobranca(2, 8);
    p.numero = txt(c, 3);
    p.bairro = cobranca(4, 9);
    p.cidade = cobranca(5, 10);
    p.estado = cobranca(6, 11);
    p.cep = cobranca(7, 12);
    return p;
}

// Refusals come in order of cost: the bank entry is judged before the database is touched, and the
// title's state before a number is drawn. An Error thrown after the transaction opens leaves
// without reaching tx.commit().
BoletoFixoPronto PrepararBoletoFixo(Session &session, const PedidoDoBoletoFixo &pedido)
{
    if (pedido.entradaDoBanco.trimmed().isEmpty())
        throw Error(u"Informar o banco!"_s);
    BoletoFixoPronto p;
    p.banco = BancoFixoDaEntrada(pedido.entradaDoBanco);
    if (!p.banco)
        throw Error(u"O banco \"%1\" não tem boleto de layout próprio: use a emissão pelo componente."_s.arg(pedido.entradaDoBanco.trimmed()));
    // Banks marked PeloComponente have no page here, so they are refused before an account or a
    // title is read.
    if (p.banco->layout == Layout::PeloComponente)
        throw Error(u"O boleto do %1 é feito pelo componente de boletos: emita-o pela tela de emissão."_s
                        .arg(QString::fromUtf8(p.banco->nome)));
    // The carrier is stored in CODPOR as an integer, so the bank's number text is converted once:
    // "237" becomes 237, and leading zeros drop out.
    const int portador = QString::fromLatin1(p.banco->numero).toInt();
    int codConta = 0;
    p.conta = lerConta(session, CodigoDaEntrada(pedido.entradaDoBanco), codConta);

    Transaction tx(session);
    // The values are read below by position, so a column added to this list has to go at the end
    // or shift the indexes after it.
    QSqlQuery q = session.exec(u"SELECT NRTIT, SEQTIT, VENTIT, DTREG, VALTIT, VLDESC, JURDIA, MULVEN, OBSTIT, NUMNF, "
                               "NOSSONUM, DIGITONUM, CODPOR, STATIT, CODEMP, CODCLI, NRVEN, EMPCLI, CODNF, EMPVEN, GERADOPOR FROM T_REC WHERE AUTOCOD = ?"_s,
                               {pedido.autocod});
    if (!q.next())
        throw Error(u"O título %1 não existe mais."_s.arg(pedido.autocod));
    TituloDoBoleto &t = p.titulo;
    t.nrtit = txt(q, 0);
    t.seqtit = txt(q, 1);
    t.vencimento = q.value(2).toDate();
    t.emissao = q.value(3).toDate();
    t.valor = moeda(q, 4);
    t.desconto = moeda(q, 5);
    t.jurosDia = moeda(q, 6);
    t.multa = moeda(q, 7);
    t.observacao = txt(q, 8);
    t.numnf = txt(q, 9);
    const QString guardado = txt(q, 10);
    const int codpor = q.value(12).toInt();
    const QString situacao = txt(q, 13);
    const int codemp = q.value(14).toInt();
    const int codcli = q.value(15).toInt();
    const qint64 nrven = q.value(16).toLongLong();
    const int empcli = q.value(17).toInt();
    const int codnf = q.value(18).toInt();
    const int empven = q.value(19).toInt();
    const QString origem = txt(q, 20);
    // The row is copied out by now; finishing the query releases it before the same title is
    // updated further down.
    q.finish();
    if (situacao != u"A"_s)
        throw Error(u"O título %1-%2 não está em aberto."_s.arg(t.nrtit, t.seqtit));
    if (!t.vencimento.isValid())
        throw Error(u"O título %1-%2 não tem vencimento."_s.arg(t.nrtit, t.seqtit));
    // A stored number belongs to the carrier it was issued under. A title numbered under 237 and
    // asked for under 341 stops here, while an unnumbered one may change carrier freely.
    if (!guardado.isEmpty() && codpor != portador)
        throw Error(u"O título %1-%2 já tem o nosso número %3 do portador %4: ele não muda."_s.arg(t.nrtit, t.seqtit, guardado)
                        .arg(codpor));

    // The last argument of MontarBoleto tells a stored number (true) from a fresh one (false). A
    // reprint takes this branch and leaves T_REC untouched.
    if (!guardado.isEmpty()) {
        p.numeros = MontarBoleto(*p.banco, p.conta, t, guardado, true);
    } else {
        // The number is drawn and the whole boleto assembled before the UPDATE, so an Error from
        // MontarBoleto ends the call with T_REC not yet written.
        const QString nn = NovoNossoNumero(*p.banco, ProximoNossoNumero(session, codConta), p.conta);
        p.numeros = MontarBoleto(*p.banco, p.conta, t, nn, false);
        // The WHERE repeats that the title is open and unnumbered, because another station may
        // have changed it since the SELECT. COALESCE with TRIM makes NULL and blanks both count as
        // unnumbered.
        const int escritos = session.command(
            u"UPDATE T_REC SET NOSSONUM = ?, DIGITONUM = ?, CODPOR = ?, DTSTA = ? "
            "WHERE AUTOCOD = ? AND STATIT = 'A' AND COALESCE(TRIM(NOSSONUM), '') = ''"_s,
            {p.numeros.nossoNumero, p.numeros.digito, portador, finance::AgoraNoServidorLigado(session), pedido.autocod});
        // Zero rows means the other station got there first; the throw skips the commit, so this
        // call's number is not put on the title.
        if (escritos != 1)
            throw Error(u"O título %1-%2 foi numerado ou baixado por outra estação; emita de novo."_s.arg(t.nrtit, t.seqtit));
        p.novo = true;
    }

    TextosDoBoleto textos;
    textos.diasDeProtesto = pedido.diasDeProtesto;
    textos.mensagem = pedido.mensagem;
    textos.nomeDoSistema = pedido.nomeDoSistema;
    QSqlQuery e = session.exec(u"SELECT DEEMP, CNPJEMP FROM T_EMP WHERE CDEMP = ?"_s, {codemp});
    // Without the company row the name and the beneficiary line stay empty and the boleto is still
    // prepared.
    if (e.next()) {
        textos.nomeDaEmpresa = txt(e, 0);
        p.beneficiario = LinhaDoBeneficiario(textos.nomeDaEmpresa, SoNumeros(txt(e, 1)));
    }
    e.finish();
    // The title's own invoice: the one it was issued with, else the first
    // standing one of its order, in the order's company. A title typed by
    // hand ("IN" without the order's company) keeps its typed number in
    // NRVEN: that number names no order, though another customer's order
    // may have it, here or in another company.
    const bool digitado = origem == u"IN"_s && empven <= 0;
    const bool doPedido = nrven > 0 && !digitado;
    // The order's company may differ from the title's. With codemp 1 and empven 2 the invoice is
    // sought in company 2; with empven 0 it is sought in company 1.
    const int empresaDoPedido = empven > 0 ? empven : codemp;
    if (codnf > 0 || doPedido) {
        // CODNF wins when present and is looked up whatever its ST. By order, invoices with ST 'C'
        // are passed over; COALESCE is needed because a NULL ST compared with 'C' would drop the
        // row too.
        QSqlQuery n = codnf > 0 ? session.exec(u"SELECT VLNF, NUMNF FROM T_NFS WHERE AUTOCOD = ?"_s, {codnf})
                                : session.exec(u"SELECT VLNF, NUMNF FROM T_NFS WHERE NRVEN = ? AND CDEMP = ? "
                                               "AND COALESCE(ST, '') <> 'C' ORDER BY NUMNF"_s,
                                               {nrven, empresaDoPedido});
        if (n.next()) {
            textos.temNota = true;
            textos.valorDaNota = moeda(n, 0);
            textos.numeroDaNota = txt(n, 1);
        }
    }
    if (doPedido)
        textos.numeroDoPedido = QString::number(nrven);
    p.pagador = LerPagador(session, codcli, empcli);
    // What follows works on values already in memory, so the transaction ends here and is not held
    // open while the texts are built.
    tx.commit();

    p.caminho = pedido.caminho;
    // A caller that prints many titles can pass one date for all of them; an invalid QDate, the
    // default, means today's.
    p.processamento = pedido.hoje.isValid() ? pedido.hoje : QDate::currentDate();
    // Copies 2 and 3 have their own instruction lists, and the chosen path can change which lines
    // each one gets.
    p.instrucoes2 = LinhasDeInstrucao(InstrucoesDaCopia(*p.banco, pedido.caminho, 2), t, textos);
    p.instrucoes3 = LinhasDeInstrucao(InstrucoesDaCopia(*p.banco, pedido.caminho, 3), t, textos);
    p.codigoDoBeneficiario = AgenciaECodigoDoBeneficiario(*p.banco, p.conta);
    return p;
}

namespace {

// The account of each carrier by the bank-number rule of every screen.
QList<QPair<int, QString>> contasDosPortadores(Session &session)
{
    QList<QPair<int, QString>> contas;
    // The order by COD decides ties: entradaDoTitulo takes the first entry with the carrier's
    // number, so of two accounts with the same number the lower COD is used.
    QSqlQuery q = session.exec(u"SELECT CDBAN FROM T_BCO WHERE TRIM(COALESCE(CDBAN, '')) <> '' ORDER BY COD"_s);
    while (q.next()) {
        const QString cdban = q.value(0).toString().trimmed();
        // A CDBAN that yields no bank number is left out, so no title can be matched to it.
        if (const std::optional<int> n = NumeroDoBanco(cdban))
            contas << qMakePair(*n, cdban);
    }
    return contas;
}

// The account entry of a marked title's carrier; `nome` becomes "1000-1".
QString entradaDoTitulo(Session &session, const QList<QPair<int, QString>> &contas, int autocod, QString &nome,
                        std::optional<int> marcado = std::nullopt)
{
    QSqlQuery q = session.exec(u"SELECT NRTIT, SEQTIT, CODPOR, STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
    if (!q.next())
        throw Error(u"Não existem títulos para impressão de boletos para este cliente!"_s);
    // The name is set before the checks that follow, so a refusal reaches the user as "1000-1" and
    // not as the bare AUTOCOD the callers start with.
    nome = txt(q, 0) + u'-' + txt(q, 1);
    // The carrier remembered by the caller outranks the row's current one, which an earlier title
    // of the run may have changed.
    const int codpor = marcado.value_or(q.value(2).toInt());
    const bool aberto = txt(q, 3) == u"A"_s;
    q.finish();
    if (!aberto)
        throw Error(u"Não existem títulos para impressão de boletos para este cliente!"_s);
    // A NULL CODPOR reads as 0 too, so both count as having no bank.
    if (codpor == 0)
        throw Error(u"Informar o banco!"_s);
    for (const auto &[numero, cdban] : contas)
        if (numero == codpor)
            return cdban;
    throw Error(u"O portador %1 do título %2 não está no cadastro de bancos."_s.arg(codpor).arg(nome));
}

// The carrier a title is printed under becomes the carrier of its other
// open parcels too, so that they follow to the same bank. A parcel already
// numbered keeps the carrier its number belongs to.
void levarParcelasAoPortador(Session &session, int autocod, int portador)
{
    // The subquery finds the printed title P and compares number, company, customer and customer's
    // company. If parcel 1 of title 1000 is printed and parcel 2 is already numbered, parcel 3
    // changes carrier and 2 does not. The printed title matches itself as well while it is open
    // and unnumbered.
    session.command(u"UPDATE T_REC SET CODPOR = ?, "
                    "DTSTA = CURRENT_TIMESTAMP WHERE STATIT = 'A' AND COALESCE(TRIM(NOSSONUM), '') = '' "
                    "AND EXISTS (SELECT 1 FROM T_REC P WHERE P.AUTOCOD = ? AND P.NRTIT = T_REC.NRTIT "
                    "AND P.CODEMP = T_REC.CODEMP AND P.CODCLI = T_REC.CODCLI AND P.EMPCLI = T_REC.EMPCLI)"_s,
                    {portador, autocod});
}

// The protest days printed are those of the company that issues the title,
// whichever company the user is logged into; without its row, the ones the
// caller gave.
QString diasDeProtestoDoTitulo(Session &session, int autocod, const QString &dados)
{
    QSqlQuery q = session.exec(u"SELECT E.DIASPROTESTO FROM T_REC R JOIN T_EMP E ON E.CDEMP = R.CODEMP "
                               "WHERE R.AUTOCOD = ?"_s,
                               {autocod});
    // A NULL DIASPROTESTO gives "0"; the caller's value is used when the join finds no row.
    return q.next() ? QString::number(q.value(0).toInt()) : dados;
}

// With "1000-1" and "1001-1" done, a failure on 1002-1 reads "Título 1002-1: ..." followed by a
// line "Impressos: 1000-1, 1001-1.".
QString juntarErro(const QString &nome, const QString &mensagem, const QStringList &impressos)
{
    QString erro = u"Título %1: %2"_s.arg(nome, mensagem);
    if (!impressos.isEmpty())
        erro += u"\nImpressos: %1."_s.arg(impressos.join(u", "_s));
    return erro;
}

} // namespace

// Reads the carriers of the whole list first and only then prints, one title at a time.
BoletosDasMarcas ImprimirBoletosDasMarcas(Session &session, Boleto &componente, const PedidoDosMarcados &pedido)
{
    const QList<QPair<int, QString>> contas = contasDosPortadores(session);
    // Each marked row prints under the carrier it showed when marked, though
    // a row printed before it moved its parcels to another one.
    QHash<int, int> portadores;
    for (int autocod : pedido.autocods) {
        QSqlQuery q = session.exec(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
        // A title marked twice keeps its first reading. One whose row is gone gets no entry, and
        // entradaDoTitulo reports it when its turn comes. Example: parcels 1 and 2 are marked
        // under 237 and 341; printing 1 moves 2 to 237 in the table, but the map still says 341
        // for it.
        if (q.next() && !portadores.contains(autocod))
            portadores.insert(autocod, q.value(0).toInt());
    }
    BoletosDasMarcas out;
    QStringList nomes;
    for (int autocod : pedido.autocods) {
        QString nome = QString::number(autocod);
        try {
            const std::optional<int> marcado =
                portadores.contains(autocod) ? std::optional<int>(portadores.value(autocod)) : std::nullopt;
            const QString entrada = entradaDoTitulo(session, contas, autocod, nome, marcado);
            // entradaDoTitulo has already refused carrier 0, a closed title and a carrier without
            // account, so the parcels are not moved to any of those.
            if (marcado)
                levarParcelasAoPortador(session, autocod, *marcado);
            const BancoFixo *banco = BancoFixoDaEntrada(entrada);
            BoletoDaMarca m;
            m.nome = nome;
            // A bank not found (null) falls into the other branch, where PrepararBoletoFixo
            // refuses it with its own message.
            if (banco && banco->layout == Layout::PeloComponente) {
                SantanderDoTitulo s = ImprimirSantanderDoTitulo(session, componente, entrada, autocod,
                                                                pedido.diasDoProtestoDaConfig, {}, pedido.agora);
                m.documento = std::move(s.documento);
                m.arquivo = s.arquivo;
                m.doComponente = true;
                m.novo = s.novo;
            } else {
                // The number is kept only with its PDF written.
                Transaction tx(session);
                const BoletoFixoPronto p = PrepararBoletoFixo(
                    session, {entrada, autocod, diasDeProtestoDoTitulo(session, autocod, pedido.diasDeProtesto),
                              pedido.mensagem, pedido.nomeDoSistema, Caminho::Consulta,
                                                         pedido.agora.date()});
                m.documento = DocumentoDosBoletos({p});
                // The folder follows the due date, not the printing day. PrepararBoletoFixo has
                // refused titles without a due date, so the folder name has its month and year.
                m.arquivo = QDir(PastaDosBoletosDoMes(p.titulo.vencimento))
                                .filePath(u"boleto_%1_%2.pdf"_s.arg(p.titulo.nrtit, p.titulo.seqtit));
                m.novo = p.novo;
                // The file is written before the commit; swapping the two would let a number be
                // stored for a boleto whose PDF failed.
                report::writePdf(m.documento, m.arquivo);
                tx.commit();
            }
            out.impressos.push_back(std::move(m));
            // m has been moved from at this point, so the name is taken from the local copy.
            nomes << nome;
        } catch (const Error &e) {
            out.erro = juntarErro(nome, e.message(), nomes);
            break;
        }
    }
    return out;
}

// Uses the carrier each title holds now, moves no parcels and gives the same protest days to the
// whole list. No date is passed, so the boletos show today's as processing date.
BoletosDosTitulos PrepararBoletosDosTitulos(Session &session, const QList<int> &autocods, const QString &diasDeProtesto,
                                            const QString &mensagem, const QString &nomeDoSistema)
{
    const QList<QPair<int, QString>> contas = contasDosPortadores(session);
    BoletosDosTitulos out;
    for (int autocod : autocods) {
        QString nome = QString::number(autocod);
        try {
            const QString entrada = entradaDoTitulo(session, contas, autocod, nome);
            out.prontos.push_back(PrepararBoletoFixo(session, {entrada, autocod, diasDeProtesto, mensagem, nomeDoSistema, Caminho::Consulta}));
            out.impressos << nome;
        } catch (const Error &e) {
            // Titles prepared earlier in the loop have been committed one by one and stay in
            // prontos beside the error.
            out.erro = juntarErro(nome, e.message(), out.impressos);
            break;
        }
    }
    return out;
}

// mkpath also succeeds when the folder already exists, so repeated calls for the same month are
// fine. A due date in March gives a name starting with "03", month before year.
QString PastaDosBoletosDoMes(const QDate &dia)
{
    const QString pasta = VendrixHome::file(u"Boletos/"_s + dia.toString(u"MMyyyy"_s));
    if (!QDir().mkpath(pasta))
        throw Error(u"Não foi possível criar a pasta %1."_s.arg(QDir::toNativeSeparators(pasta)));
    return pasta;
}

} // namespace vx::boleto::fixo
