/*
 * Works out the values that an order slip needs from the recorded order and the print settings,
 * before any line is laid out. The constructor fills the fields once, choosing each address part
 * through primeiro, and precoMostrado later applies the price rule it stored. LinhasDosTitulos
 * stands apart and needs only the recorded order.
 */
#include "sales/orders/printouts/DadosDoPedido.h"

#include "sales/orders/printouts/TextoDasImpressoes.h"

namespace vx::sales::impressos {

QString primeiro(std::initializer_list<QString> valores)
{
    for (const QString &v : valores)
        if (!v.trimmed().isEmpty())
            return v.trimmed();
    return {};
}

QStringList LinhasDosTitulos(const PedidoGravado &p)
{
    // Callers can append the result unconditionally: without instalments not even the heading
    // appears.
    if (p.parcelas.isEmpty())
        return {};
    // The 71 dashes match the row below: 20 + 10 + 8 + 11 + 11 + 11.
    QStringList l{QString(), QString(),
                  QStringLiteral("TITULOS  -->        NUMERO    PARC    EMISSAO          VALOR     VENCTO"),
                  QString(71, u'-')};
    const QDate emissao = p.venda.d("EMISVEN_V").date();
    const Currency totven = p.venda.m("TOTVEN_V");
    Currency soma;
    // With a total of 100.00 and three shares of 33.33 percent, the rows are 33.33, 33.33 and
    // 100.00 - 66.66 = 33.34.
    for (qsizetype k = 0; k < p.parcelas.size(); ++k) {
        const Registro &parcela = p.parcelas.at(k);
        // The last instalment takes what the others left, so they add up to the total.
        const Currency valor = k + 1 < p.parcelas.size()
                                   ? (totven * parcela.m("PERCPARC") / 100).roundedHalfAwayFromZero(2)
                                   : totven - soma;
        soma += valor;
        l << QString(20, u' ') + esq(QString::number(p.numero()), 10) + esq(QString::number(k + 1), 8)
                 + dir(dataCurta(emissao), 11) + dir(dinheiro(valor), 11)
                 + dir(dataCurta(emissao.addDays(parcela.i("DIASVENCTO"))), 11);
    }
    l << QString() << QString();
    return l;
}

DadosDoPedido::DadosDoPedido(const PedidoGravado &p, const AmbienteDeImpressao &a)
{
    const Registro &c = p.cliente;
    consumidor = c.i("CDCLI") == a.codcons;
    const QString nomeDaEntrega = p.endereco.t("NOME");
    nome = !nomeDaEntrega.isEmpty() && nomeDaEntrega != c.t("DECLI") ? nomeDaEntrega : c.t("DECLI");
    if (!consumidor) {
        const QString ddd = c.t("DDDCLI").isEmpty() ? p.empresa.t("DDDEMP") : c.t("DDDCLI");
        telefone = ddd + c.bruto("FONECLI");
        celular = c.bruto("CELCLI");
    }
    // A delivery street of "..." stands for none: the register's parts count.
    const bool semEntrega = p.endereco.t("ENDE") == u"...";
    // A street of "..." blanks the other delivery columns too, not just the street.
    const auto entrega = [&](const char *coluna) { return semEntrega ? QString() : p.endereco.t(coluna); };
    // The default consumer's own address is never printed, though the ENT columns of its register
    // still count.
    const auto proprio = [&](const char *coluna) { return consumidor ? QString() : c.bruto(coluna); };
    // Each part falls back on its own, so a delivery address without CEP is completed from the
    // register.
    rua = primeiro({entrega("ENDE"), c.bruto("ENDENT"), proprio("ENDCLI")});
    bairro = primeiro({entrega("BAIR"), c.bruto("BAIENT"), proprio("BAICLI")});
    complemento = primeiro({entrega("COMPLEM"), c.bruto("COMENT"), proprio("COMPCLI")});
    cidade = primeiro({entrega("CIDA"), c.bruto("CIDENT"), proprio("CIDCLI")});
    estado = primeiro({entrega("UF"), c.bruto("ESTENT"), proprio("ESTCLI")});
    cep = primeiro({entrega("CEP"), c.bruto("CEPENT"), proprio("CEPCLI")});
    referencia = primeiro({entrega("PREF"), c.bruto("PREFCLI"), c.bruto("OBSCLI1")});
    materiaPrimaComPreco = p.empresa.sim("IMPMPNOPV") && p.empresa.sim("VERPRCMP");
    const QString cautelaDaConfig = a.codcautela.trimmed();
    // Compared as text: a setting of "7" matches payment form 7, and a blank setting matches none.
    cautela = !cautelaDaConfig.isEmpty() && QString::number(p.venda.i("CDFPG_V")) == cautelaDaConfig;
}

Currency DadosDoPedido::precoMostrado(const Registro &item) const
{
    // With priced raw materials the composite's price lies in them.
    const bool mp = item.sim("MP");
    // The price appears when both sides agree: a raw material with the flag on, or another row
    // with it off. The other two cases give zero.
    return mp == materiaPrimaComPreco ? item.m("PRECPRA_IV") : Currency();
}

} // namespace vx::sales::impressos
