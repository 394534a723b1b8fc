#pragma once

// A case folder's [Caso] group run as one operation of the component: each
// system's test gives the table of the operations it knows, by the name the
// case gives in "Operacao", built on the calls they share.
#include "core/util/IniFile.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/RespostasNFSe.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace vx::test {

// The values of a case's [Caso] group, by key.
struct ValoresDoCaso
{
    const vx::IniFile &caso;

    QString operator()(const char16_t *chave) const
    {
        return caso.value(QStringLiteral("Caso"), QString::fromUtf16(chave));
    }
    bool tem(const char16_t *chave) const { return caso.contains(QStringLiteral("Caso"), QString::fromUtf16(chave)); }
};

// One operation a case may name, and what it does on the city.
template <class Cidade>
struct OperacaoDoCaso
{
    const char16_t *nome;
    std::function<const vx::nfse::TNFSeWebserviceResponse &(Cidade &, const ValoresDoCaso &)> fazer;
};

// The response of the operation the case names; one the table lacks fails
// the test, told with `desconhecida`, and reads as the send's response.
template <class Cidade>
const vx::nfse::TNFSeWebserviceResponse &ExecutarOperacaoDoCaso(Cidade &c, const vx::IniFile &caso,
                                                                std::initializer_list<OperacaoDoCaso<Cidade>> operacoes,
                                                                const char *desconhecida = "operação desconhecida no caso: ")
{
    const ValoresDoCaso v{caso};
    const QString op = v(u"Operacao");
    for (const OperacaoDoCaso<Cidade> &o : operacoes)
        if (op == QString::fromUtf16(o.nome))
            return o.fazer(c, v);
    ADD_FAILURE() << desconhecida << op.toStdString();
    return c.nfse.WebService().Emite;
}

// How many notes the case sends: "Notas", else `padrao`.
inline int NotasDoCaso(const ValoresDoCaso &v, int padrao)
{
    return v(u"Notas").isEmpty() ? padrao : v(u"Notas").toInt();
}

// `quantas` notes numbered from `primeira` sent as batch `lote`.
template <class Cidade>
const vx::nfse::TNFSeWebserviceResponse &EmitirNotasNumeradas(Cidade &c, int quantas, int primeira, const QString &lote,
                                                              vx::nfse::TmodoEnvio modo)
{
    for (int i = 0; i < quantas; ++i)
        c.nota(QString::number(primeira + i));
    c.nfse.Emitir(lote, modo, false);
    return c.nfse.WebService().Emite;
}

// The send of "Notas" notes (one when the case does not say) numbered from
// `primeira`, as batch `lote`.
template <class Cidade>
OperacaoDoCaso<Cidade> EmitirNotasDoCaso(const char16_t *nome, int primeira, const QString &lote, vx::nfse::TmodoEnvio modo)
{
    return {nome, [=](Cidade &c, const ValoresDoCaso &v) -> const vx::nfse::TNFSeWebserviceResponse & {
                return EmitirNotasNumeradas(c, NotasDoCaso(v, 1), primeira, lote, modo);
            }};
}

template <class Cidade>
const vx::nfse::TNFSeWebserviceResponse &CancelarComPedido(Cidade &c, vx::nfse::TInfCancelamento pedido)
{
    c.nfse.CancelarNFSe(pedido);
    return c.nfse.WebService().CancelaNFSe;
}

// The query by NFS-e number from a fresh query, `preencher` giving the rest.
template <class Cidade>
const vx::nfse::TNFSeWebserviceResponse &ConsultarPorNumeroCom(Cidade &c,
                                                               const std::function<void(vx::nfse::TInfConsultaNFSe &)> &preencher)
{
    auto &ws = c.nfse.WebService();
    ws.ConsultaNFSe.Clear();
    ws.ConsultaNFSe.InfConsultaNFSe = vx::nfse::TInfConsultaNFSe();
    ws.ConsultaNFSe.InfConsultaNFSe.tpConsulta = vx::nfse::TtpConsulta::tcPorNumero;
    preencher(ws.ConsultaNFSe.InfConsultaNFSe);
    c.nfse.ConsultarNFSe();
    return ws.ConsultaNFSe;
}

// The operations several systems read from the same keys.

// The batch query by "Protocolo" and "Lote".
template <class Cidade>
const vx::nfse::TNFSeWebserviceResponse &ConsultarLoteDoCaso(Cidade &c, const ValoresDoCaso &v)
{
    c.nfse.ConsultarLoteRps(v(u"Protocolo"), v(u"Lote"));
    return c.nfse.WebService().ConsultaLoteRps;
}

// The query by RPS "NumeroRps" with the verification code "Codigo".
template <class Cidade>
const vx::nfse::TNFSeWebserviceResponse &ConsultarRpsComCodigoDoCaso(Cidade &c, const ValoresDoCaso &v)
{
    c.nfse.ConsultarNFSeporRps(v(u"NumeroRps"), {}, {}, v(u"Codigo"));
    return c.nfse.WebService().ConsultaNFSeporRps;
}

// The query by RPS "NumeroRps", "SerieRps" and "TipoRps".
template <class Cidade>
const vx::nfse::TNFSeWebserviceResponse &ConsultarRpsDoCaso(Cidade &c, const ValoresDoCaso &v)
{
    c.nfse.ConsultarNFSeporRps(v(u"NumeroRps"), v(u"SerieRps"), v(u"TipoRps"));
    return c.nfse.WebService().ConsultaNFSeporRps;
}

// The cancellation of NFS-e "Numero" for the reason "Motivo".
template <class Cidade>
const vx::nfse::TNFSeWebserviceResponse &CancelarComMotivoDoCaso(Cidade &c, const ValoresDoCaso &v)
{
    vx::nfse::TInfCancelamento p;
    p.NumeroNFSe = v(u"Numero");
    p.MotCancelamento = v(u"Motivo");
    return CancelarComPedido(c, p);
}

} // namespace vx::test
