#include "fiscal/nfe/envio/GeracaoDaNFCe.h"
#include "fiscal/nfe/envio/GruposDoDocumento.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/model/NFe.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace vx::nfe {

using vx::Currency;
using vx::dfe::Decimal;
using namespace Qt::StringLiterals;

namespace {

bool cpfEmBranco(const QString &cpf) { return cpf == u"00000000000"_s || cpf == u"00000000000000"_s; }

// Cents with halves to even, the rounding of a recorded invoice's amounts.
Currency centavos(Decimal valor) { return valor.roundedHalfEven(2).toCurrency(); }

Decimal dec(Currency valor) { return Decimal::fromCurrency(valor); }
Decimal percentual(Decimal taxa) { return taxa * *Decimal::parse(u"0.01"); }

QString numero(Decimal valor) { return valor.rounded(2).toString(2); }

// The place of a payment form among the document's entries: the forms the
// counter always wrote keep their order (cash, cheque, debit, credit,
// boleto) and every other follows in the order of its code.
int ordemDa(TpcnFormaPagamento forma)
{
    switch (forma) {
    case TpcnFormaPagamento::fpDinheiro: return 0;
    case TpcnFormaPagamento::fpCheque: return 1;
    case TpcnFormaPagamento::fpCartaoDebito: return 2;
    case TpcnFormaPagamento::fpCartaoCredito: return 3;
    case TpcnFormaPagamento::fpBoletoBancario: return 4;
    case TpcnFormaPagamento::fpOutro: return 1000;
    default: return 10 + FormaPagamentoToStr(forma).toInt();
    }
}

} // namespace

GeracaoDaNFCe::GeracaoDaNFCe(const RegistrosDaNota &registros, OpcoesDaGeracao opcoes)
    : m_r(registros), m_opcoes(std::move(opcoes))
{
}

bool GeracaoDaNFCe::Simples(const TT_EMP &empresa) { return GruposDoDocumento::Simples(empresa); }

TOrigemMercadoria GeracaoDaNFCe::Origem(const QString &codcst)
{
    return GruposDoDocumento::Icms(codcst, false).orig;
}

QString GeracaoDaNFCe::LinhaDaListagem(const QStringList &colunas)
{
    static const int larguras[] = {10, 60, 3, 8, 5, 5, 12, 12, 12, 12, 12, 12, 12};
    QString linha;
    for (int i = 0; i < colunas.size() && i < 13; ++i) {
        linha += colunas.at(i).leftJustified(larguras[i] + 1, u' ');
        if (i < 12)
            linha += u' ';
    }
    return linha;
}

void GeracaoDaNFCe::Gerar(TNFe &nfe, TT_NFS &nota)
{
    m_listagem.clear();
    const TT_EMP &emp = m_r.empresa;
    const TT_EMP &atual = m_r.empresaAtual;
    const TT_CLI &cli = m_r.cliente;
    const bool simples = Simples(emp);
    const int modelo = nota.MODELO().trimmed().toInt();
    const bool nfce = modelo == 65;
    const bool consumidor = nota.CDCLI() == m_r.codigoDoConsumidor;
    const bool semCpf = cpfEmBranco(nota.CPFNFC());
    const bool imprimeTaxa = emp.IMPRIMIRTXDEENTNONFC() == u"S"_s;
    const Currency taxa = nota.VLRACRESC();

    // An exchange sale gives the exchanged goods' share of the products as
    // the discount of every item.
    double parteDaTroca = 0;
    if (m_r.troca) {
        nota.SetVLDES(m_r.valorDaTroca.toCurrency());
        if (!nota.VLPRO().isZero())
            parteDaTroca = m_r.valorDaTroca.toDouble() / nota.VLPRO().toDouble() * 100.0;
    }

    nfe.infNFe.Versao = 4.0;
    TIde &ide = nfe.Ide;
    // A CFOP missing from the register would leave the nature of the
    // operation blank, which no authority accepts.
    ide.natOp = m_r.natOp.trimmed().isEmpty() ? u"VENDA DE MERCADORIA"_s : m_r.natOp.trimmed();
    ide.indPag = m_r.temTitulos ? TpcnIndicadorPagamento::ipPrazo : TpcnIndicadorPagamento::ipVista;
    ide.modelo = modelo;
    ide.serie = nota.SERIE().trimmed().toInt();
    ide.nNF = nota.NUMNF();
    ide.cNF = vx::dfe::GerarCodigoDFe(ide.nNF);
    ide.dEmi = nota.EMIS();
    ide.dSaiEnt = nota.EMIS();
    ide.hSaiEnt = nota.EMIS();
    ide.tpNF = TTipoNFe::tnSaida;
    ide.tpEmis = TVIVoTipoEmissao::teNormal;
    ide.tpAmb = m_opcoes.ambiente;
    ide.cUF = QString::number(m_r.cidadeDaEmpresa.IBGE).left(2).toInt();
    ide.cMunFG = m_r.cidadeDaEmpresa.IBGE;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TpcnPresencaComprador::pcPresencial;
    ide.indIntermed = TindIntermed::iiSemOperacao;
    ide.tpImp = nfce ? TVIVoTipoImpressao::tiNFCe : m_opcoes.tipoDANFE;
    ide.idDest = cli.ESTCLI() != atual.ESTEMP() ? TpcnDestinoOperacao::doInterestadual
                                                  : TpcnDestinoOperacao::doInterna;
    if (!simples)
        GruposDoDocumento::CompraGovernamental(cli, ide);
    ide.tpNFDebito = TtpNFDebito::tdNenhum;
    ide.tpNFCredito = TtpNFCredito::tcNenhum;

    TEmit &e = nfe.Emit;
    GruposDoDocumento::Emitente(emp, e);
    e.EnderEmit.xCpl = emp.COMPLEMP().trimmed();
    e.EnderEmit.cMun = m_r.cidadeDaEmpresa.IBGE;
    e.EnderEmit.xMun = m_r.cidadeDaEmpresa.DECID.trimmed();
    GruposDoDocumento::RegimeDoEmitente(emp, cli, e);

    TDest &d = nfe.Dest;
    if (consumidor)
        d.CNPJCPF = semCpf ? QString() : TextFold::digitsOnly(nota.CPFNFC());
    else {
        const QString doc = TextFold::digitsOnly(cli.CNPJ_CPFCLI());
        d.CNPJCPF = cpfEmBranco(doc) ? QString() : doc;
    }
    d.indIEDest = TindIEDest::inNaoContribuinte;
    d.ISUF.clear();
    d.xNome = consumidor || semCpf ? u"Consumidor Final"_s : cli.DECLI();
    TEnderDest &a = d.EnderDest;
    if (consumidor) {
        // The consumer's address is not known. An NFC-e leaves the group out;
        // an NF-e, which must carry one, gets the placeholders.
        if (!nfce) {
            a.fone = a.xLgr = a.nro = a.xCpl = a.xBairro = u".."_s;
            a.CEP = 0;
        }
    } else {
        a.fone = semCpf ? u".."_s : cli.FONECLI();
        const QString cep = TextFold::digitsOnly(cli.CEPCLI());
        bool ok = true;
        a.CEP = cep.isEmpty() ? 0 : cep.toInt(&ok);
        if (!ok) {
            if (m_opcoes.aviso)
                m_opcoes.aviso(u"Problemas com o CEP do Cliente!!!"_s);
            a.CEP = 0;
        }
        a.xLgr = cli.ENDCLI().trimmed();
        a.nro = cli.NUMCLI().trimmed();
        a.xCpl = cli.COMPCLI().trimmed();
        a.xBairro = cli.BAICLI().trimmed();
    }
    if (!(consumidor && nfce)) {
        a.cMun = m_r.cidadeDoCliente.IBGE;
        a.xMun = m_r.cidadeDoCliente.DECID;
        a.UF = m_r.cidadeDoCliente.UF;
        a.cPais = 1058;
        a.xPais = u"BRASIL"_s;
    }

    // Items. The delivery fee, when the company prints it, is shared by the
    // emitted items in cents, the last one taking what rounding left, so the
    // items add up to the document's total.
    int emitidos = 0;
    for (const auto &it : m_r.itens)
        if (it.DEITEM != u"ITEM CANCELADO DESTA VENDA"_s)
            ++emitidos;
    const Currency parteDaTaxa =
        imprimeTaxa && emitidos > 0 ? (taxa / qint64(emitidos)).roundedHalfAwayFromZero(2) : Currency();
    Currency taxaDistribuida;

    Currency somaProd, somaDesc, somaIpi, somaBase, somaIcms, somaPis, somaCofins, somaTotTrib;
    Currency somaBaseIbsCbs, somaIbsUf, somaCbs;
    Decimal somaLiquida;
    const Decimal zero;
    int n = 0;
    for (const auto &it : m_r.itens) {
        if (it.DEITEM == u"ITEM CANCELADO DESTA VENDA"_s)
            continue;
        ++n;
        const Decimal Q = dec(it.QTDE);
        const Decimal P = it.PRECO;
        const Decimal G = P * Q;
        const Decimal D = m_r.troca ? Decimal::fromDouble(G.toDouble() * parteDaTroca / 100.0).roundedHalfEven(2)
                                    : it.vDesc.roundedHalfEven(2);
        const Decimal N = G - D;
        somaLiquida += N;

        TDetCollectionItem &det = nfe.Det.New();
        TProd &p = det.Prod;
        p.nItem = n;
        p.cProd = QString::number(it.CDITEM);
        p.xProd = it.DEITEM;
        // The register may keep the classification with its dots ("1006.30.21");
        // the layout takes its eight digits.
        p.NCM = TextFold::digitsOnly(it.CODCLA);
        p.CFOP = it.CFOP;
        p.uCom = p.uTrib = it.UND;
        p.qCom = p.qTrib = it.QTDE;
        p.vUnCom = p.vUnTrib = P;
        p.vProd = centavos(G);
        p.cEAN = p.cEANTrib = it.BARCODEIT.size() >= 13 ? it.BARCODEIT : QString();
        p.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpNenhum;
        p.EXTIPI.clear();
        p.vFrete = p.vSeg = Currency();
        p.CNPJFab = it.CNPJ_CPFFOR;
        p.CEST = it.CEST.size() >= 7 ? it.CEST : QString();
        p.vDesc = D.toCurrency();
        if (parteDaTaxa > Currency()) {
            p.vOutro = n == emitidos ? taxa - taxaDistribuida : parteDaTaxa;
            taxaDistribuida += p.vOutro;
        }
        if (!simples) {
            p.indBemMovelUsado = TIndicadorEx::tieNenhum;
            det.DFeReferenciado.chaveAcesso.clear();
            det.DFeReferenciado.nItem = 1;
        }
        if (!nfce)
            GruposDoDocumento::TextosDoItem(it.INFOADIC, it.INFOADIC2, it.OBS, det);

        TImposto &imp = det.Imposto;
        const Currency impostoAproximado =
            atual.IMPSTVEN() > Currency() ? centavos(percentual(dec(atual.IMPSTVEN())) * N) : Currency();
        imp.vTotTrib = impostoAproximado;

        TICMS &icms = imp.ICMS;
        const GruposDoDocumento::IcmsDoItem situacao = GruposDoDocumento::Icms(it.CODCST, simples);
        icms.orig = situacao.orig;
        icms.CST = situacao.CST;
        icms.CSOSN = situacao.CSOSN;
        Decimal baseIcms = it.bcICMS, valorIcms = it.vICMS;
        if (!simples && it.PICMS > Currency()) {
            icms.vICMS = centavos(percentual(dec(it.PICMS)) * N);
            icms.vBC = centavos(N);
            icms.pICMS = it.PICMS;
            icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
            icms.pMVAST = icms.pRedBCST = Currency();
            icms.pRedBC = it.REST_ICMS;
            somaBase += icms.vBC;
            somaIcms += icms.vICMS;
            imp.vTotTrib += icms.vICMS;
            baseIcms = dec(icms.vBC);
            valorIcms = dec(icms.vICMS);
        }

        // A Simples Nacional company pays PIS and COFINS inside its single
        // monthly tax: the document names the situation with no base, rate
        // or value, never the cumulative regime's 0,65 % and 3,00 %.
        imp.PIS.CST = simples ? TCSTPis::pis99 : TCSTPis::pis01;
        imp.COFINS.CST = simples ? TCSTCofins::cof99 : TCSTCofins::cof01;
        if (!simples) {
            imp.PIS.vBC = centavos(N);
            imp.PIS.pPIS = *Currency::parseInvariant(u"0.65");
            imp.PIS.vPIS = centavos(N * *Decimal::parse(u"0.0065"));
            imp.COFINS.vBC = centavos(N);
            imp.COFINS.pCOFINS = Currency::fromInt(3);
            imp.COFINS.vCOFINS = centavos(N * *Decimal::parse(u"0.03"));
        }
        somaPis += imp.PIS.vPIS;
        somaCofins += imp.COFINS.vCOFINS;

        if (!nfce) {
            imp.IPI.CST = TpcnCstIpi::ipi50;
            imp.IPI.pIPI = it.ALIQIPI;
            imp.IPI.vIPI = (dec(centavos(N)) * percentual(dec(it.ALIQIPI))).roundedHalfEven(2).toCurrency();
            somaIpi += imp.IPI.vIPI;
        }

        // The reform's taxes: only a situation the layout knows is written,
        // and its base enters the totals only then.
        const TCSTIBSCBS cst = GruposDoDocumento::CstIbsCbs(it.cst_ibs_cbs);
        if (!simples && cst != TCSTIBSCBS::cstNenhum) {
            TIBSCBS &ibs = imp.IBSCBS;
            ibs.CST = cst;
            ibs.indDoacao = TIndicadorEx::tieNao;
            ibs.cClassTrib = it.cclass_trib;
            ibs.gIBSCBS.vBC = N;
            const bool semAliquota = cst == TCSTIBSCBS::cst400;
            ibs.gIBSCBS.gIBSUF.pIBSUF = semAliquota ? zero : it.aliq_ibs;
            ibs.gIBSCBS.gIBSUF.vIBSUF = semAliquota ? zero : percentual(it.aliq_ibs) * N;
            ibs.gIBSCBS.vIBS = ibs.gIBSCBS.gIBSUF.vIBSUF;
            ibs.gIBSCBS.gCBS.pCBS = semAliquota ? zero : it.aliq_cbs;
            ibs.gIBSCBS.gCBS.vCBS = semAliquota ? zero : percentual(it.aliq_cbs) * N;
            somaBaseIbsCbs += centavos(N);
            somaIbsUf += centavos(ibs.gIBSCBS.gIBSUF.vIBSUF);
            somaCbs += centavos(ibs.gIBSCBS.gCBS.vCBS);
        }
        somaTotTrib += imp.vTotTrib;
        somaProd += p.vProd;
        somaDesc += p.vDesc;

        m_listagem << LinhaDaListagem({QString::number(it.CDITEM), it.DEITEM, it.UND, it.CODCLA, it.CODCST, it.CFOP,
                                       numero(Q), numero(P), numero(D), numero(G.truncated(2) - D), numero(baseIcms),
                                       numero(dec(it.PICMS)), numero(valorIcms)});
    }

    // The invoice's totals, from the items' own rounded amounts so that the
    // document's totals are the sums the authority recomputes.
    nota.SetVLPRO(somaProd);
    nota.SetVLDES(somaDesc);
    nota.SetVLIPI(somaIpi);
    nota.SetBASE(somaBase);
    nota.SetICMS(simples ? Currency() : somaIcms);
    nota.SetBASESU(Currency());
    nota.SetICMSSU(Currency());
    nota.SetVLSEG(Currency());
    nota.SetVLPIS(somaPis);
    nota.SetVLCOFINS(somaCofins);
    nota.SetST(u"A"_s);
    nota.SetESPECIE(u"NFC"_s);
    nota.SetTIPONF(u"NFC"_s);
    nota.SetTPFRE(u"CIF"_s);
    nota.SetVLNF(somaProd - somaDesc + somaIpi);

    TICMSTot &t = nfe.Total.ICMSTot;
    t.vBC = simples ? Currency() : nota.BASE();
    t.vICMS = simples ? Currency() : nota.ICMS();
    t.vProd = nota.VLPRO();
    t.vDesc = nota.VLDES();
    t.vIPI = nota.VLIPI();
    t.vPIS = nota.VLPIS();
    t.vCOFINS = nota.VLCOFINS();
    t.vOutro = imprimeTaxa ? taxaDistribuida : Currency();
    t.vNF = nota.VLNF() + t.vOutro;
    t.vTotTrib = somaTotTrib;
    if (!simples && somaBaseIbsCbs > Currency()) {
        nfe.Total.IBSCBSTot.vBCIBSCBS = dec(somaBaseIbsCbs);
        nfe.Total.IBSCBSTot.gIBS.vIBS = dec(somaIbsUf);
        nfe.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = dec(somaIbsUf);
        nfe.Total.IBSCBSTot.gCBS.vCBS = dec(somaCbs);
    }
    nfe.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;

    if (nfce) {
        // Payments by form; what the rows leave unpaid of the document's
        // total is cash, and the change is what was paid above that total.
        // The form "Outros" carries the description of its first type.
        nfe.pag.Clear();
        struct Entrada
        {
            TpcnFormaPagamento forma;
            Currency valor;
            QString xPag;
        };
        std::vector<Entrada> entradas;
        const auto somar = [&entradas](const GruposDoDocumento::FormaDoPagamento &f, Currency valor) {
            for (Entrada &e : entradas)
                if (e.forma == f.tPag) {
                    e.valor += valor;
                    return;
                }
            entradas.push_back({f.tPag, valor, f.xPag});
        };
        Currency pago;
        for (const auto &pg : m_r.pagamentos) {
            const auto forma = GruposDoDocumento::FormaDoTipo(pg.CODIMPFISCAL, pg.TIPO, pg.PIX, pg.DETPG);
            if (!forma)
                continue;
            somar(*forma, pg.valor);
            pago += pg.valor;
        }
        if (m_r.pagamentos.empty()) {
            somar({TpcnFormaPagamento::fpDinheiro, {}}, t.vNF);
            pago = t.vNF;
        }
        if (t.vNF > pago)
            somar({TpcnFormaPagamento::fpDinheiro, {}}, t.vNF - pago);
        // The layout wants the amount handed over and the change apart: the
        // change goes back onto the cash that was handed over (or onto the
        // first form that is neither card nor PIX, the only ones that give
        // change), so vTroco below is the change the cashier gave.
        if (m_r.troco > Currency()) {
            const auto daTroco = [](TpcnFormaPagamento f) {
                return f != TpcnFormaPagamento::fpCartaoCredito && f != TpcnFormaPagamento::fpCartaoDebito &&
                       f != TpcnFormaPagamento::fpPagamentoInstantaneo;
            };
            Entrada *comTroco = nullptr;
            for (Entrada &e : entradas)
                if (e.forma == TpcnFormaPagamento::fpDinheiro) {
                    comTroco = &e;
                    break;
                }
            for (auto it = entradas.begin(); !comTroco && it != entradas.end(); ++it)
                if (daTroco(it->forma))
                    comTroco = &*it;
            if (comTroco)
                comTroco->valor += m_r.troco;
        }
        std::stable_sort(entradas.begin(), entradas.end(),
                         [](const Entrada &a, const Entrada &b) { return ordemDa(a.forma) < ordemDa(b.forma); });
        for (const Entrada &e : entradas) {
            if (e.valor <= Currency())
                continue;
            auto &pag = nfe.pag.New();
            pag.tPag = e.forma;
            pag.vPag = e.valor;
            if (pag.tPag == TpcnFormaPagamento::fpOutro)
                pag.xPag = e.xPag;
        }
        Currency soma;
        for (int i = 0; i < nfe.pag.Count(); ++i)
            soma += nfe.pag[i].vPag;
        nfe.pag.vTroco = soma - t.vNF;
        nota.SetVLTROCO(nfe.pag.vTroco);
    } else {
        // The layout wants at least one detPag on an NF-e too, and an
        // invoice row carries no payment of its own: the note declares none
        // (tPag 90, vPag 0), which the authority accepts whatever the note's
        // purpose; the terms of a sale on credit travel in its titles.
        nfe.pag.Clear();
        auto &pag = nfe.pag.New();
        pag.tPag = TpcnFormaPagamento::fpSemPagamento;
        pag.vPag = Currency();
        nfe.pag.vTroco = Currency();
    }

    // The technical responsible goes in whole or not at all: a group with
    // blanks would stop the document from being signed.
    QString fone = atual.DDDEMP() + atual.FONEMP();
    fone.remove(u'-').remove(u'(').remove(u')');
    const QString cnpjResponsavel = TextFold::digitsOnly(atual.CNPJEMP());
    if (!cnpjResponsavel.isEmpty() && !atual.CONTEMP().trimmed().isEmpty() && !atual.EMAILEMP().trimmed().isEmpty() &&
        !fone.trimmed().isEmpty()) {
        nfe.infRespTec.CNPJ = cnpjResponsavel;
        nfe.infRespTec.xContato = atual.CONTEMP();
        nfe.infRespTec.email = atual.EMAILEMP();
        nfe.infRespTec.fone = fone;
    }
    nfe.InfAdic.infCpl = u"PV: "_s + QString::number(nota.NRVEN());
    nfe.InfAdic.infAdFisco.clear();
}

void GerarNFCe(Session &session, TT_NFS &nota, const TT_EMP &empresaAtual, int codigoDoConsumidor, TNFe &nfe,
               const OpcoesDaGeracao &opcoes, const Clock &relogio)
{
    const RegistrosDaNota registros = CarregarRegistrosDaNota(session, nota, empresaAtual, codigoDoConsumidor);
    GeracaoDaNFCe geracao(registros, opcoes);
    auto gravarListagem = [&geracao] {
        QSaveFile arquivo(VendrixHome::file(u"ItensDaNota.txt"_s));
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::Text)) {
            arquivo.write(geracao.Listagem().join(u'\n').toUtf8());
            if (!geracao.Listagem().isEmpty())
                arquivo.write("\n");
            arquivo.commit();
        }
    };
    try {
        geracao.Gerar(nfe, nota);
    } catch (...) {
        gravarListagem();
        throw;
    }
    gravarListagem();
    nota.SetDTENVIO(relogio.now());
    orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(session)).Update(nota);
}

} // namespace vx::nfe
