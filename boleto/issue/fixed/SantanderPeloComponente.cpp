/*
 * Issues one Santander title: its row is read from T_REC, checked, handed to the boleto engine,
 * printed to PDF and, when it had no number, written back. Everything from that first read to the
 * final UPDATE runs under one transaction, so the account's next number and the title that takes
 * it are committed together. The checks on the row come before a number is drawn, and the PDF is
 * written before the row is touched. An exception on the way leaves before the commit. The
 * caller's `boleto` is reconfigured and its title list replaced.
 */
#include "boleto/issue/fixed/SantanderPeloComponente.h"

#include "boleto/engine/BankRules.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Titulo.h"
#include "boleto/engine/print/BoletoFCFR.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "boleto/issue/EmissaoDeBoletos.h"
#include "boleto/issue/NumeracaoDeBoletos.h"
#include "boleto/issue/fixed/BancosDoBoletoFixo.h"
#include "boleto/issue/fixed/ImpressaoDoBoletoFixo.h"
#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/report/Renderer.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "core/util/VendrixHome.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace vx::boleto::fixo {

namespace {

// A NULL column comes out as an empty string, which is how a title without a number is recognised
// below.
QString txt(const QSqlQuery &q, int i) { return q.value(i).toString().trimmed(); }
Currency moeda(const QSqlQuery &q, int i) { return Currency::fromVariant(q.value(i)); }
// A blank check digit becomes "0"; "7 " becomes "7".
QString ouZero(const QString &digito) { return digito.trimmed().isEmpty() ? u"0"_s : digito.trimmed(); }

// One constant for the bank lookup, the check of the stored carrier and the CODPOR written back,
// so the three cannot disagree.
constexpr int Santander = 33;

} // namespace

SantanderDoTitulo ImprimirSantanderDoTitulo(Session &session, Boleto &boleto, const QString &cdban, int autocod,
                                             int diasDeProtesto, const QString &pasta, const QDateTime &agora)
{
    const BancoFixo &banco = *BancoFixoDoNumero(Santander);
    const TT_BCO conta = ContaPorCodigo(session, cdban);

    Transaction tx(session);
    QSqlQuery q = session.exec(u"SELECT NRTIT, SEQTIT, VENTIT, DTREG, VALTIT, VLDESC, JURDIA, MULVEN, OBSTIT, NOSSONUM, "
                               "CODPOR, STATIT, CODEMP, CODCLI, EMPCLI FROM T_REC WHERE AUTOCOD = ?"_s,
                               {autocod});
    if (!q.next())
        throw Error(u"Não existem títulos para impressão de boletos para este cliente!"_s);
    SantanderDoTitulo out;
    const QString nrtit = txt(q, 0), seqtit = txt(q, 1);
    out.nome = nrtit + u'-' + seqtit;
    const QDate vencimento = q.value(2).toDate();
    const QDate emissao = q.value(3).toDate();
    const Currency valor = moeda(q, 4), desconto = moeda(q, 5), jurosDia = moeda(q, 6), multa = moeda(q, 7);
    const QString observacao = txt(q, 8), guardado = txt(q, 9);
    const int codpor = q.value(10).toInt();
    const bool aberto = txt(q, 11) == u"A"_s;
    const int codemp = q.value(12).toInt(), codcli = q.value(13).toInt(), empcli = q.value(14).toInt();
    // All columns are already copied out, so the statement is released before other queries run on
    // the same session.
    q.finish();
    // A title that is no longer open gets the same message as one that does not exist.
    if (!aberto)
        throw Error(u"Não existem títulos para impressão de boletos para este cliente!"_s);
    if (!vencimento.isValid())
        throw Error(u"O título %1 não tem vencimento."_s.arg(out.nome));
    // A stored number belongs to the carrier that gave it. A NULL CODPOR reads as 0, so a numbered
    // title without a carrier is refused here too.
    if (!guardado.isEmpty() && codpor != Santander)
        throw Error(u"O título %1 já tem o nosso número %2 do portador %3: ele não muda."_s.arg(out.nome, guardado).arg(codpor));

    auto consulta = orm::TSimpleQuery::New(session);
    const std::unique_ptr<TT_EMP> empresa = orm::TSimpleDAO<TT_EMP>(consulta).Find(codemp);
    const QString cnpj = SoNumeros(empresa->CNPJEMP());
    // The wallet is 101 whatever the account holds: the engine's Santander
    // rules take the barcode's wallet from the variation.
    TT_BCO daCarteira101 = conta;
    daCarteira101.SetVARCARTEIRA(u"101"_s);
    ConfigurarBoleto(boleto, daCarteira101, *empresa, ObterTipoCobranca(u"cobSantander"_s));
    boleto.limparTitulos();
    Cedente &c = boleto.cedente();
    // These assignments follow ConfigurarBoleto so that the values set here are the ones that
    // stand when the page is printed.
    c.setConta(conta.CONTA().trimmed());
    c.ContaDigito = ouZero(conta.DIGCONTA());
    c.setAgencia(conta.AGENCIA().trimmed());
    c.AgenciaDigito = ouZero(conta.DIGAGENCIA());
    c.setCNPJCPF(cnpj);
    c.CodigoCedente = conta.CONTA().trimmed();
    c.FantasiaCedente = empresa->FANTEMP().trimmed();
    c.Nome = LinhaDoBeneficiario(empresa->DEEMP(), cnpj);
    c.Logradouro = empresa->ENDEMP().trimmed();
    c.Bairro = empresa->BAIEMP().trimmed();
    c.Cidade = empresa->CIDEMP().trimmed();
    c.CEP = SoNumeros(empresa->CEPEMP());

    out.novo = guardado.isEmpty();
    // The counter is asked only for a title without a number; a reprint keeps the stored text as
    // it is.
    const QString nn = out.novo ? NovoNossoNumero(banco, ProximoNossoNumero(session, conta.COD())) : guardado;
    bool numero = false;
    const qint64 valorDoNumero = nn.toLongLong(&numero);
    if (!numero)
        throw Error(u"Nosso número \"%1\" do título %2 não é um número."_s.arg(nn, out.nome));
    out.nossoNumero = nn;

    const PagadorDoBoleto pagador = LerPagador(session, codcli, empcli);
    Titulo &t = boleto.CriarTituloNaLista();
    t.setVencimento(vencimento);
    t.DataDocumento = emissao;
    t.NumeroDocumento = out.nome;
    t.EspecieDoc.clear();
    t.DataProcessamento = agora;
    t.setCarteira(u"101"_s);
    // The engine gets eleven digits, "125" going as "00000000125", while `nn` keeps the form that
    // is stored. A longer number is not cut by the padding.
    t.setNossoNumero(QString::number(valorDoNumero == 0 ? 1 : valorDoNumero).rightJustified(11, u'0'));
    // The discount is already taken off the amount, so ValorDesconto stays zero below: 100.00 with
    // 10.00 off goes as 90.00.
    t.setValorDocumento(valor - desconto);
    t.sacado.NomeSacado = pagador.nome;
    t.sacado.CNPJCPF = SoNumeros(pagador.documento);
    // Fourteen digits mean a company's CNPJ; any other length, an empty document included, is
    // treated as a person's.
    t.sacado.pessoa = t.sacado.CNPJCPF.size() == 14 ? Pessoa::pJuridica : Pessoa::pFisica;
    t.sacado.Logradouro = pagador.rua;
    t.sacado.Numero = pagador.numero;
    t.sacado.Bairro = pagador.bairro;
    t.sacado.Cidade = pagador.cidade;
    t.sacado.UF = pagador.estado;
    t.sacado.CEP = SoNumeros(pagador.cep);
    t.ValorAbatimento = Currency();
    t.ValorDesconto = Currency();
    t.LocalPagamento = u"Pagável em qualquer Banco até o vencimento"_s;
    // `jurosDia` is a percentage a day over the full value, before the discount: 1000.00 at 0.05
    // gives 0.50 a day.
    t.ValorMoraJuros = (valor * jurosDia / 100).roundedHalfAwayFromZero(2).toDouble();
    t.DataMoraJuros = vencimento.addDays(1);
    t.setDataProtesto(vencimento.addDays(diasDeProtesto));
    t.PercentualMulta = multa.toDouble();
    t.Mensagem = observacao.isEmpty() ? QStringList() : QStringList{observacao};
    t.OcorrenciaOriginal.Tipo = TipoOcorrencia::toRemessaBaixar;
    t.ArquivoLogoEmp = VendrixHome::file(u"vivo_logo.jpg"_s);
    t.Verso = false;
    // The heads of the mora and protest lines, as the fixed layouts carry
    // them. Neither this page nor any remittance reads them: the component
    // lives for this print alone.
    t.Instrucao1 = LinhaDeMora(valor, jurosDia).trimmed().left(2).leftJustified(2, u'0');
    t.Instrucao2 = LinhaDeProtesto(u"5"_s).left(2);
    // Worked out only once the wallet and number are set on the title, since the digit is
    // calculated from it.
    out.digito = boleto.banco().CalcularDigitoVerificador(t);

    BoletoFCFR fr;
    AjustarImpressaoDosBoletos(fr, boleto);
    out.documento = fr.PreparedReport();
    out.arquivo = QDir(pasta.isEmpty() ? PastaDosBoletosDoMes(vencimento) : pasta).filePath(u"boleto_%1_%2.pdf"_s.arg(nrtit, seqtit));
    report::writePdf(out.documento, out.arquivo);

    if (out.novo) {
        // The WHERE repeats the conditions read earlier, because another station may have numbered
        // or closed the title meanwhile. No row is then changed, and the exception skips the
        // commit. DTSTA takes the server's clock, not `agora`, which only dates the printed page.
        const int escritos = session.command(
            u"UPDATE T_REC SET NOSSONUM = ?, DIGITONUM = ?, CODPOR = ?, DTSTA = ? "
            "WHERE AUTOCOD = ? AND STATIT = 'A' AND COALESCE(TRIM(NOSSONUM), '') = ''"_s,
            {nn, out.digito, Santander, finance::AgoraNoServidorLigado(session), autocod});
        if (escritos != 1)
            throw Error(u"O título %1 foi numerado ou baixado por outra estação; emita de novo."_s.arg(out.nome));
    }
    tx.commit();
    return out;
}

} // namespace vx::boleto::fixo
