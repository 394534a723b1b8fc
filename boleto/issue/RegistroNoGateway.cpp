/*
 * Turns the listed titles of a digital account into gateway requests, sends them one by one and
 * writes each reply back on its title. The account checks and the token come first, so a wrong
 * account stops the run before any title is touched. Each title then goes through a fresh read, a
 * client lookup, a committed identifier, the call and a saving transaction of its own. No
 * transaction spans the run: an error stops it there, and the titles saved earlier remain
 * registered.
 */
#include "boleto/issue/RegistroNoGateway.h"

#include "boleto/issue/ContaDeCobranca.h"
#include "boleto/issue/NumeracaoDeBoletos.h"
#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_PLACON.h"
#include "core/entities/TT_REC.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Texts.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/TLog.h"
#include "finance/receivables/RegistroDeBoletos.h"

using namespace Qt::StringLiterals;

namespace vx::boleto {

namespace {

// Money and percentages travel as text with two decimals, in a format that does not follow the
// station's locale.
QString ponto(Currency v)
{
    return v.roundedHalfAwayFromZero(2).toInvariantString(2);
}

// Chosen field by field, not for the address as a whole: a client with only the billing street
// filled gets that street with the main city and postal code.
QString ouPrincipal(const QString &cobranca, const QString &principal)
{
    return cobranca.trimmed().isEmpty() ? principal : cobranca;
}


} // namespace

finance::DadosDoBoletoGateway DadosDoTitulo(const LinhaDoBoleto &l, const TT_CLI &c, const QString &descricao,
                                           const TT_EMP &empresa, const QString &identificador)
{
    finance::DadosDoBoletoGateway d;
    d.valor = ponto(l.valtit);
    d.vencimento = l.ventit.toString(u"yyyy-MM-dd"_s);
    d.identificador_externo = identificador;
    d.descricao = descricao;
    // The instruction carries an amount, not the rate: a title of 200.00 with `mulven` 2 prints
    // 4.00. A zero rate adds no line.
    if (l.mulven > Currency())
        d.instrucao << u"MULTA APÓS VENCTO R$: "_s + ponto(l.valtit * l.mulven / 100);
    // Same calculation per day: 1000.00 with `jurdia` 0.033 gives 0.33 a day.
    if (l.jurdia > Currency())
        d.instrucao << u"APÓS O VENCIMENTO COBRAR MORA DE R$ "_s + ponto(l.valtit * l.jurdia / 100) + u" AO DIA"_s;
    if (empresa.DIASPROTESTO() > 0)
        d.instrucao << u"PROTESTAR APÓS %1 DIAS DO VENCIMENTO"_s.arg(empresa.DIASPROTESTO());
    d.pagador_endereco_cep = ouPrincipal(c.CEPCOB(), c.CEPCLI());
    d.pagador_endereco_cidade = ouPrincipal(c.CIDCOB(), c.CIDCLI());
    d.pagador_endereco_uf = ouPrincipal(c.ESTCOB(), c.ESTCLI());
    d.pagador_endereco_rua = ouPrincipal(c.ENDCOB(), c.ENDCLI());
    d.pagador_endereco_bairro = ouPrincipal(c.BAICOB(), c.BAICLI());
    d.pagador_endereco_numero = c.NUMCLI();
    d.pagador_endereco_complemento = ouPrincipal(c.COMPCOB(), c.COMPCLI());
    d.pagador_nome = d.cliente_nome = c.DECLI().trimmed();
    d.pagador_documento = d.cliente_numero_documento = FormataCpfCnpj(SoNumeros(c.CNPJ_CPFCLI()));
    // Only "F" counts as a person; an empty or different type is sent as cnpj.
    d.cliente_tipo_documento = c.TIPOCLI().trimmed() == u"F"_s ? u"cpf"_s : u"cnpj"_s;
    d.cliente_e_mail = c.EMAILCLI().trimmed();
    d.multa = l.mulven > Currency() ? ponto(empresa.MULAPV()) : QString();
    d.juros = l.jurdia > Currency() ? ponto(empresa.JURDIA()) : QString();
    // With "A" the discount ends the day before the due date, otherwise on the due date itself; a
    // title due on the 10th has its limit at the end of the 9th or of the 10th.
    const QDate limite = c.DESCONTOAUTORIZADONO().trimmed() == u"A"_s ? l.ventit.addDays(-1) : l.ventit;
    d.data_limite_desconto = limite.toString(u"yyyy-MM-dd"_s) + u"T23:59:59"_s;
    // The client's own percentage needs both a positive value and the flag "S"; when either is
    // lacking, 5.00 is sent.
    d.desconto = c.PERCENTUALDESCONTONOBOLETO() > Currency() && c.RECEBEDESCONTONOBOLETO().trimmed() == u"S"_s
                     ? ponto(c.PERCENTUALDESCONTONOBOLETO())
                     : u"5.00"_s;
    d.dias_expirar = 30;
    return d;
}

ResultadoDoGateway RegistrarNoGateway(Session &session, const QString &codigoBanco, const TT_EMP &empresaAtual,
                                      const QList<LinhaDoBoleto> &linhas, const QDateTime &agora, const QString &caFile,
                                      const std::function<void(int, int)> &progresso)
{
    // The account is read again for the run: gone since the screen listed it,
    // nothing is sent.
    if (codigoBanco.trimmed().isEmpty()
        || session.scalar(u"SELECT COUNT(*) FROM T_BCO WHERE TRIM(CDBAN) = ?"_s, {codigoBanco.trimmed()}).toInt() == 0)
        throw Error(u"Banco Não encontrado"_s);
    const TT_BCO conta = ContaPorCodigo(session, codigoBanco);
    if (conta.digital().trimmed() != u"S"_s)
        throw Error(u"A conta %1 não é de banco digital: nenhum boleto foi registrado no gateway."_s.arg(codigoBanco));
    // Read before the token is requested, so an account whose code is not a number fails without
    // contacting the gateway.
    const int portador = CodigoDoPortador(conta);
    // One token serves the whole run.
    const QString token = finance::ObterTokenGateway(conta.ClientID(), conta.ClientSecret(), caFile);

    auto consulta = orm::TSimpleQuery::New(session);
    orm::TSimpleDAO<TT_REC> recs(consulta);
    orm::TSimpleDAO<TT_CLI> clis(consulta);
    orm::TSimpleDAO<TT_PLACON> contas(consulta);
    ResultadoDoGateway out;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaDoBoleto &l = linhas[i];
        // The list may be older than the database, so the title is read again just before it is
        // sent. The key comparison catches a title that was not found, and the status one that was
        // settled meanwhile.
        const std::unique_ptr<TT_REC> rec = recs.Find(l.autocod);
        if (rec->AUTOCOD() != l.autocod || rec->STATIT().trimmed() != u"A"_s)
            throw Error(u"O título %1/%2 não está mais em aberto: a emissão parou."_s.arg(l.nrtit).arg(l.seqtit));
        // Both the link and the own number must be present for the title to count as registered;
        // this happens before a new identifier is spent on it.
        if (!rec->linkboleto().trimmed().isEmpty() && !rec->NOSSONUM().trimmed().isEmpty()) {
            out.linksRegistrados << rec->linkboleto().trimmed();
            out.jaRegistrados << l.autocod;
            continue;
        }
        orm::TEntityList<TT_CLI> achados;
        // A client is identified by code and company together, both taken from the title just read
        // rather than from the screen's line.
        clis.SQL().Where(u"CDCLI = :c AND CDEMP = :e"_s).Param(u"c"_s, rec->CODCLI()).Param(u"e"_s, rec->EMPCLI()).End().Find(achados);
        if (achados.empty())
            throw Error(u"O cliente %1 do título %2/%3 não foi encontrado."_s.arg(rec->CODCLI()).arg(l.nrtit).arg(l.seqtit));
        const TT_CLI &cli = *achados.front();
        const QString descricao = rec->CODRED() ? contas.Find(rec->CODRED())->DECTA() : QString();

        // The external identifier is spent before the call: a reply lost on
        // the way never leads to the same identifier being sent again.
        qint64 n = 0;
        {
            Transaction tx(session);
            n = ProximoNossoNumero(session, conta.COD());
            tx.commit();
        }
        // Eleven digits with zeros on the left: counter 42 becomes "00000000042". If the call then
        // fails, that number stays unused and the next attempt takes a new one.
        const QString identificador = QString::number(n).rightJustified(11, u'0');
        const QByteArray json = finance::GerarJsonBoleto(DadosDoTitulo(l, cli, descricao, empresaAtual, identificador));
        finance::RespostaDoGateway r;
        try {
            r = finance::RegistrarBoletoGateway(json, token, caFile);
        } catch (const Error &e) {
            throw Error(u"Operação falhou, boleto Não enviado!"_s, e.message());
        }
        // The typed line arrives formatted; spaces, dots and hyphens are dropped before it goes to
        // `barcode`.
        QString barras = r.linhaDigitavel;
        barras.remove(u' ').remove(u'.').remove(u'-');
        try {
            Transaction tx(session);
            // The open status is tested again here because the title can be settled while the
            // gateway answers; zero rows then lead to the catch below.
            if (session.command(u"UPDATE T_REC SET barcode = ?, linkboleto = ?, idextbol = ?, NOSSONUM = ?, CODPOR = ?, "
                                "EMTBOR = 'S', DTENVIO = ? WHERE AUTOCOD = ? AND STATIT = 'A'"_s,
                                {barras, r.link, r.idBoleto, r.nossoNumero, portador, agora, l.autocod})
                != 1)
                throw Error(u"o título não está mais em aberto"_s);
            tx.commit();
        } catch (const Error &e) {
            // A rollback undoes only the database side, since the boleto already exists at the
            // gateway. Its id and the identifier are therefore written to the log first and then
            // repeated to the user, as the title does not hold them.
            TLog::Logar(u"TF_Boletos"_s,
                        u"Boleto %1 registrado no gateway para o título %2 (identificador %3), mas não gravado: %4"_s
                            .arg(r.idBoleto)
                            .arg(l.autocod)
                            .arg(identificador, e.message()));
            throw Error(u"O boleto %1 foi registrado no gateway (identificador %2), mas não pôde ser gravado no título "
                        "%3/%4: %5. Anote o número do boleto."_s
                            .arg(r.idBoleto, identificador)
                            .arg(l.nrtit)
                            .arg(l.seqtit)
                            .arg(e.message()));
        }
        out.registrados << TituloRegistrado{l.autocod, r.idBoleto, r.link, r.nossoNumero};
        // Titles skipped above do not report, but they keep their place in the count: with three
        // titles and the second skipped, the calls are (1, 3) and (3, 3).
        if (progresso)
            progresso(i + 1, int(linhas.size()));
    }
    return out;
}

} // namespace vx::boleto
