// The recipient side of the invoice: the customer's records, the display
// box, and the pass that re-rates the items for a new customer.
#include "fiscal/nfe/emissao/RegrasDaNota.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Celulas.h"
#include "core/util/Documents.h"
#include "core/util/Numbers.h"
#include "core/util/Texts.h"
#include "fiscal/nfe/emissao/Aritmetica.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

using namespace aritmetica;

// Makes the given customer the invoice's recipient: the record, its city, the delivery address and
// the display box are all replaced. The order must already be in venda, because its number decides
// whether a recorded delivery address is looked up. SairDoCliente calls this before anything that
// depends on the customer's state or rates.
void RegrasDaNota::CarregarClienteDoPedido(const TT_CLI &c)
{
    cliente = c;
    cidadeDoCliente = m_cadastros.BuscarCidade(c.CIDCLI(), c.ESTCLI());
    entrega = TT_ENDENT();
    if (venda.NRVEN_V() > 0) {
        orm::TSimpleDAO<TT_ENDENT> dao(orm::TSimpleQuery::New(m_cadastros.consulta()));
        orm::TEntityList<TT_ENDENT> lista;
        dao.SQL().Where(u"NRVEN = :n"_s).Param(u"n"_s, venda.NRVEN_V()).OrderBy(u"REGENDENT"_s);
        dao.Find(lista);
        // The list is ordered by REGENDENT, so its last element is the newest registration when an
        // order has several delivery addresses.
        if (!lista.empty())
            entrega = *lista.back();
    }
    const QString estent = c.ESTENT().trimmed();
    // With no recorded address one is composed from the customer's record. REGENDENT stays 0,
    // which is how SairDoCliente later tells a composed address from a recorded one. A delivery
    // state of EX gets no composed address.
    if (entrega.REGENDENT() == 0 && estent != u"EX"_s) {
        // The customer's delivery address is used only if both its city and its state are filled;
        // otherwise the main address is taken whole, so the two are never mixed.
        if (!c.CIDENT().trimmed().isEmpty() && !estent.isEmpty()) {
            entrega.SetENDE(c.ENDENT().trimmed());
            entrega.SetCOMPLEM(c.COMENT().trimmed());
            entrega.SetBAIR(c.BAIENT().trimmed());
            entrega.SetCEP(SoNumeros(c.CEPENT()).trimmed());
            entrega.SetCIDA(c.CIDENT().trimmed());
            entrega.SetUF(estent);
        } else {
            entrega.SetENDE(c.ENDCLI().trimmed());
            entrega.SetCOMPLEM(c.COMPCLI().trimmed());
            entrega.SetBAIR(c.BAICLI().trimmed());
            entrega.SetCEP(SoNumeros(c.CEPCLI()).trimmed());
            entrega.SetCIDA(c.CIDCLI().trimmed());
            entrega.SetUF(c.ESTCLI().trimmed());
        }
        entrega.SetPREF(c.PREFCLI().trimmed());
    }
    // Cleared first, so that a customer with delivery state EX does not inherit the city of the
    // one before.
    cidadeDaEntrega = TT_CID();
    if (estent != u"EX"_s)
        cidadeDaEntrega = m_cadastros.BuscarCidade(entrega.CIDA(), entrega.UF());
    if (!c.SUFRAMA().trimmed().isEmpty() && avisar) {
        const QString linha(41, u'-');
        avisar(linha + u"\rCliente Tem Suframa \r"_s + linha);
    }
    aliqintcli = c.ALIQINTERNA();
    // A customer without an internal rate takes the company's in the invoice's copy of the record,
    // which the substitution test in SairDoCliente reads.
    if (aliqintcli.isZero())
        cliente.SetALIQINTERNA(empresa.ALIQINTERNA());
    portadorCliente = c.PORTCLI() > 0 ? QString::number(c.PORTCLI()) : u"0"_s;
    incentivado = c.INCENTIV().trimmed().isEmpty() ? u"N"_s : c.INCENTIV().trimmed();
    tipocli = c.TIPOCLI().trimmed();
    quadro.stend = c.ENDCLI().trimmed();
    quadro.stcid = c.CIDCLI().trimmed();
    quadro.stbai = c.BAICLI().trimmed();
    quadro.stUF = c.ESTCLI().trimmed();
    quadro.stcli = c.DECLI().trimmed();
    quadro.stcgc = FormataCpfCnpj(SoNumeros(c.CNPJ_CPFCLI()));
    // The state registration is shown for a legal entity (J) or a rural producer; anyone else is
    // shown as ISENTO, whatever the record holds.
    const bool registrado = tipocli == u"J"_s || MarcaSim(c.PRRURAL());
    quadro.stie = registrado ? c.INSC_RGCLI().trimmed() : u"ISENTO"_s;
    zonaFranca = MarcaSim(cidadeDoCliente.ZONAFRANCA());
    codcidcli = cidadeDoCliente.IBGE();
    cnpj = c.CNPJ_CPFCLI();
    ibgeCidEnt = cidadeDaEntrega.IBGE();
}

// Applies the typed customer code to the invoice. It loads the customer, fills the header, then
// adjusts the rows as the case requires: an incentivised customer gets a fixed CST, while others
// have their rows re-rated when no operation is chosen yet. While a stored invoice is being loaded
// (carregandoANota) the re-rating is skipped. precosDasLinhas keeps the rows' prices through the
// re-rating.
RegrasDaNota::SaidaDoCliente RegrasDaNota::SairDoCliente(const QString &codigoDigitado, bool precosDasLinhas)
{
    SaidaDoCliente saida;
    estado.tagItens = 1;
    // Puts tagItens back to 0 on every way out, including the early returns and an exception. It
    // writes a fixed 0, not the value found on entry.
    struct Volta
    {
        int &tag;
        int valor;
        ~Volta() { tag = valor; }
    } volta{estado.tagItens, 0};

    const QString codigo = codigoDigitado.trimmed();
    // A blank code or 0 leaves the present customer and the rows as they are and returns the
    // default result.
    if (codigo.isEmpty() || codigo == u"0"_s)
        return saida;
    const TT_CLI encontrado = m_cadastros.BuscarCliente(codigo.toInt());
    if (encontrado.CDCLI() == 0) {
        // The header names no customer, and nothing of the empty record is
        // applied: the items keep their rates, operation and discounts (an
        // empty state would count as another state and re-rate them all).
        saida.resultado = ResultadoDoCliente::CodigoInvalido;
        cliente = TT_CLI();
        cab.cdcli = 0;
        cab.empcli = 0;
        cab.decli.clear();
        cab.emailcli.clear();
        quadro.stcli.clear();
        quadro.stcgc.clear();
        quadro.stie.clear();
        quadro.stend.clear();
        quadro.stcid.clear();
        quadro.stbai.clear();
        quadro.stUF.clear();
        return saida;
    }
    saida.resultado = ResultadoDoCliente::Aplicado;
    CarregarClienteDoPedido(encontrado);
    const bool carregando = estado.carregandoANota;

    if (cliente.PORTCLI() > 0) {
        banco = m_cadastros.BuscarBancoPeloNumero(cliente.PORTCLI());
        if (banco.COD() > 0)
            saida.entradaDoBanco = banco.CDBAN() + u'-' + banco.DEBAN();
    }
    cab.cdemp = empresa.CDEMP();
    cab.cdcli = cliente.CDCLI();
    if (!carregando && cfop.AUTOCOD() == 0 && !cliente.CFOPCLI().trimmed().isEmpty()) {
        cfop = m_cadastros.BuscarCFOP(cliente.CFOPCLI());
        cab.cfop = AjustarCFOPAoDestino(cfop.CDCFOP());
    }
    // The order's salesperson is taken first, and an exclusive customer's own salesperson then
    // overrides it.
    if (venda.AUTOCOD_V() > 0)
        vendedor = venda.CDVEN_V();
    if (MarcaSim(cliente.USOEXCLU()))
        vendedor = cliente.CODVENCLI();
    cabecalhoDoCliente();

    if (clienteDeOutroEstado() && !carregando && !itens.empty()) {
        // The reduction is cleared on each row before the row is recalculated, and the header sums
        // are taken only after the last row, since they read the recalculated values.
        for (auto &it : itens) {
            it.restIcms = {};
            CalcularCamposDaLinha(it);
        }
        somarBaseEICMS();
    }
    if (!carregando) {
        descontosDePisECofins();
    }
    const QString e1 = estado.edit1.trimmed();
    if (e1.isEmpty() || e1 == u"0"_s) {
        if (const auto avista = m_cadastros.FormaDePagamentoAVista())
            cab.cdfpg = *avista;
    }
    quadro.stie = (cliente.TIPOCLI().trimmed() == u"J"_s || MarcaSim(cliente.PRRURAL())) ? cliente.INSC_RGCLI().trimmed()
                                                                                    : u"ISENTO"_s;
    quadro.stcli = cliente.DECLI().trimmed();
    quadro.stcgc = FormataCpfCnpj(SoNumeros(cliente.CNPJ_CPFCLI()));

    if (!carregando && cfop.AUTOCOD() == 0 && cab.cfop.trimmed().isEmpty()) {
        if (estado.tagTela == 0 && !estado.notaConsultada)
            cab.cfop = cliente.CFOPCLI().trimmed();
        // The codes are compared as texts, which works for four-digit codes: those starting with 5
        // or higher pass, and a blank one does not. For an exempt customer of another state a code
        // of 5102 becomes 6107 for an industry and 6108 otherwise.
        if (clienteDeOutroEstado() && quadro.stie == u"ISENTO"_s && !e1.startsWith(u"nf"_s, Qt::CaseInsensitive)
            && cab.cfop.trimmed() > u"4999"_s && !estado.notaConsultada)
            cab.cfop = industria() ? u"6107"_s : u"6108"_s;
    }
    const bool incentivadoCli = MarcaSim(cliente.INCENTIV());
    // The customer, the header and the box are already filled when this returns, so the caller has
    // to act on the result and not take the invoice as unchanged.
    if (incentivadoCli && !MarcaSim(empresa.IMPINCENTIV())) {
        saida.resultado = ResultadoDoCliente::IncentivadoRecusado;
        return saida;
    }
    if (!estado.notaConsultada && incentivadoCli) {
        for (auto &it : itens) {
            it.codcst = u"051"_s;
            CalcularCamposDaLinha(it);
        }
        somarBaseEICMS();
    }
    if (!incentivadoCli && !carregando && cfop.AUTOCOD() == 0) {
        // Every row is re-rated for the new customer; the operation the
        // rows lead to does not stop the pass half-way.
        const Currency pct = percentual(cab.vldes, cab.vlpro);
        const bool semICMS = simplesNacional() && !MarcaSim(cliente.CalcularIcmsST());
        for (auto &it : itens) {
            // item, clasfis and cst are members shared with the other methods, and the
            // calculations below rely on them. They must be loaded for each row in this order,
            // since the classification comes from the item; after the loop they hold the last
            // row's records.
            item = m_cadastros.BuscarItem(it.cditem);
            clasfis = m_cadastros.BuscarClasfis(item.CODNCM().trimmed());
            it.restIcms = clasfis.REST_ICMS();
            cst = EscolherCSTDoItem(it.codcst, estcli(), empresa.CSTReducaoBC().trimmed());
            it.codcst = cst.CODCST();
            const Currency aliquota = semICMS ? Currency() : AliquotaDaCSTPeloDestino(cst);
            it.picms = aliquota;
            // Unless the rows' prices are kept, a normal customer gets the row's old price if
            // there is one. A customer who buys at cost gets CUSTO, then VALCMP, then the row's
            // price: with CUSTO 0, VALCMP 8.50 and a row price of 12.00 the result is 8.50.
            Decimal preco;
            if (precosDasLinhas)
                preco = it.preco;
            else if (!MarcaSim(cliente.VenderPrecoCusto()))
                preco = it.oldPreco > Decimal() ? it.oldPreco : it.preco;
            else
                preco = item.CUSTO() > Currency() ? dec(item.CUSTO())
                        : item.VALCMP() > Currency() ? dec(item.VALCMP()) : it.preco;
            it.preco = preco;
            const Currency t = CalcularTotalDoItem(it.cfop, preco, it.qtde);
            Currency base = TruncaCentavos(cur(complemento(pct) * dec(t)));
            // The base is dropped when no ICMS is due, and this comes before the reduction so that
            // a row without tax never gets a reduced base.
            if (aliquota.isZero() || semICMS)
                base = {};
            if (base > Currency() && it.restIcms > Currency() && cst.REDUZBC().trimmed() == u"S"_s)
                base = BaseReduzida(it.restIcms, it.picms, base);
            DefinirBaseEICMSDoItem(it, base);
            it.perdesc = pct;

            QString cfopDaLinha = (clienteDeOutroEstado() ? cst.CFOPEXT() : cst.CFOPINT()).trimmed();
            // Delivery inside the company's state overrides the customer's address: the row takes
            // the in-state operation even if the customer is registered elsewhere.
            if (entregaNoEstadoDaEmpresa())
                cfopDaLinha = cst.CFOPINT().trimmed();
            const TT_CFOP &registro = m_cadastros.BuscarCFOP(cfopDaLinha);
            it.cfop = cfopDaLinha;
            it.cfop1 = registro.CFOP1();
            it.cfop2 = registro.CFOP2();
            it.cfop3 = registro.CFOP3();
            const QString codigoDoRegistro = registro.CDCFOP().trimmed();
            // The first row with a registered operation fills a blank header; after that only
            // codes ending in 101 or 102 replace it. Rows of 5405 and then 5102 leave 5102 in the
            // header, and so does the reverse order.
            if (!codigoDoRegistro.isEmpty()
                && (cab.cfop.trimmed().isEmpty() || codigoDoRegistro.endsWith(u"101"_s)
                    || codigoDoRegistro.endsWith(u"102"_s))) {
                QString c = codigoDoRegistro;
                // Moves the code to its out-of-state form, 1 to 2 and 5 to 6, so 5102 becomes
                // 6102. The next step may turn it back, so the two must stay in this order.
                if (clienteDeOutroEstado())
                    c = TrocarPrimeiroDigito(c, u'1', u'2', u'5', u'6');
                // In-state form when the goods stay in the company's state: a
                // delivery address there, or none and the customer's delivery
                // state is the company's.
                if (entregaNoEstadoDaEmpresa()
                    || (entrega.REGENDENT() == 0 && cliente.ESTENT().trimmed() == estemp()))
                    c = TrocarPrimeiroDigito(c, u'2', u'1', u'6', u'5');
                cab.cfop = c;
            }
            if (MarcaSim(empresa.IMPSUBS()) && cst.PERSUBSTRIB() > Currency() && cliente.ALIQINTERNA() > Currency()) {
                const Currency g = Arredonda2Casas(cur(dec(it.qtde) * it.preco));
                const Currency n = TruncaCentavos(cur(complemento(it.perdesc) * dec(g)));
                // With a Suframa registration the row's ICMS is taken off before the margin is
                // added. Ten units at 10.00 without discount or Suframa, a margin of 40% and a
                // rate of 18% give n and e of 100.00, s of 140.00 and v of 7.20.
                const Currency e = n - (cliente.SUFRAMA().trimmed().isEmpty() ? Currency() : it.vICMS);
                const Currency s = TruncaCentavos(cur(dec(e) * (Decimal::fromInt(1) + fracao(cst.PERSUBSTRIB()))));
                const Currency v = cur(dec(s - n) * fracao(aliquota));
                if (industria()) {
                    it.bcST = s;
                    it.vST = v;
                    it.subtribP = v;
                } else {
                    it.bcST = {};
                    it.vST = {};
                }
            }
            // Comes last in the row's pass, when price, rate, base, discount and operation are all
            // settled.
            CalcularCamposDaLinha(it);
        }
        // The header follows the re-rated rows (the totals are taken from
        // them, not added onto the old ones).
        CalcularTotaisDaNota();
    }
    return saida;
}

// Reads only the customer already loaded, so cliente must be set first. The state's internal rate
// and FCP come from the UF record of the customer's main address, not of the delivery address.
void RegrasDaNota::cabecalhoDoCliente()
{
    cab.empcli = cliente.CDEMP();
    cab.emailcli = cliente.EMAILCLI();
    cab.decli = cliente.DECLI();
    cab.especie = u"NF"_s;
    const TT_UF uf = m_cadastros.BuscarUF(cliente.ESTCLI());
    cab.aliqIntEst = uf.ICMS();
    cab.fcp = uf.FCP();
    cab.icmsPart = icmsPartConfig;
    cab.estcli = cliente.ESTCLI().trimmed();
}

// Works on the header totals as they stand when it is called, which in SairDoCliente is before the
// rows are re-rated.
void RegrasDaNota::descontosDePisECofins()
{
    if (clienteDeOutroEstado() && estado.pisCofins) {
        suframa = cliente.SUFRAMA();
        const Decimal liquido = dec(cab.vlpro - cab.vldes);
        cab.vlDescPIS = cur(liquido * *Decimal::parse(u"0.03"));
        cab.vlDescCOFINS = cur(liquido * *Decimal::parse(u"0.0065"));
    } else {
        // Clearing matters when the customer is changed: without it an in-state customer would
        // keep the discounts and the Suframa registration of the out-of-state one before.
        suframa.clear();
        cab.vlDescPIS = {};
        cab.vlDescCOFINS = {};
    }
}

// Overwrites the header's base and ICMS with the sums of the rows, so it can be repeated without
// counting twice. The base is truncated once, after the addition, not row by row. With no rows
// both become zero.
void RegrasDaNota::somarBaseEICMS()
{
    Currency base, icms;
    for (const auto &it : itens) {
        base += it.basecalculo;
        icms += it.vlicms;
    }
    cab.base = TruncaCentavos(base);
    cab.icms = icms;
}

} // namespace vx::nfe
