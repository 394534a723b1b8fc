#pragma once
// A city of one of the token, login and key systems on a stand-in on
// 127.0.0.1 (TLS verified): the city row comes from the test, the stand-in
// answers from a queue (or a handler), and every request is kept.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/fiscal/nfse/providers/CidadeNoStandIn.h"
#include "tests/fiscal/nfse/providers/ConferenciaDoCaso.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QDirIterator>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace vx::test::nfse {

inline const QString kSenha = QStringLiteral("senha-secreta");
inline const QString kToken = QStringLiteral("tok-0123456789abcdef0123456789AB");

struct CidadeComToken : vx::test::CidadeNoStandIn
{
    // The answers in order; the last one repeats.
    QList<vx::test::StandInResponse> respostas{vx::test::StandInResponse::text(200, "")};
    std::function<vx::test::StandInResponse(const vx::test::StandInRequest &)> atender;

    // `linha` is the city's row without its section: the text "%1" stands
    // for the stand-in's base address.
    explicit CidadeComToken(const QString &linha)
        : CidadeNoStandIn([this](const vx::test::StandInRequest &r) {
            if (atender)
                return atender(r);
            return respostas.at(std::min<qsizetype>(pedidos.size() - 1, respostas.size() - 1));
        })
    {
        vx::nfse::TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.setCidades(vx::nfse::TabelaDeCidadesNFSe::DoTexto(QStringLiteral("[9990005]\n") + QString(linha).replace(QStringLiteral("%1"), servidor.url(QStringLiteral("/ws")))));
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        c.Geral().Emitente.WSUser = QStringLiteral("loja.centro");
        c.Geral().Emitente.setWSSenha(kSenha);
        c.Geral().Emitente.setWSChaveAutoriz(kToken);
        c.Geral().Emitente.setWSChaveAcesso(kToken);
        c.Geral().setCodigoMunicipio(9990005);
    }
    vx::nfse::TNFSe &nota(const QString &rps = QStringLiteral("1"))
    {
        vx::nfse::TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = rps;
        n.IdentificacaoRps.Serie = QStringLiteral("1");
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
        n.DataEmissaoRps = n.DataEmissao;
        n.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("12345");
        n.Tomador.RazaoSocial = QStringLiteral("Cliente & Filhos <Ltda> \"ME\"");
        n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909");
        n.Tomador.IdentificacaoTomador.Tipo = vx::nfse::TTipoPessoa::tpPF;
        n.Tomador.Endereco.TipoLogradouro = QStringLiteral("Rua");
        n.Tomador.Endereco.Endereco = QStringLiteral("das Flores");
        n.Tomador.Endereco.Numero = QStringLiteral("10");
        n.Tomador.Endereco.Bairro = QStringLiteral("Centro");
        n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9990005");
        n.Tomador.Endereco.xMunicipio = QStringLiteral("Cidade");
        n.Tomador.Endereco.UF = QStringLiteral("SP");
        n.Tomador.Endereco.CEP = QStringLiteral("14800-000");
        n.Tomador.Contato.Email = QStringLiteral("cliente@exemplo.com.br");
        n.Servico.ItemListaServico = QStringLiteral("14.01");
        n.Servico.Discriminacao = QStringLiteral("Conserto de máquina");
        n.Servico.Valores.ValorServicos = *vx::nfse::Decimal::parse(u"100.00");
        n.Servico.Valores.BaseCalculo = *vx::nfse::Decimal::parse(u"100.00");
        n.Servico.Valores.Aliquota = *vx::nfse::Decimal::parse(u"2.5");
        n.Servico.Valores.ValorIss = *vx::nfse::Decimal::parse(u"2.50");
        n.Servico.Valores.ValorLiquidoNfse = *vx::nfse::Decimal::parse(u"100.00");
        auto &i = n.Servico.ItemServico.New();
        i.Descricao = QStringLiteral("Conserto de máquina");
        i.Quantidade = *vx::nfse::Decimal::parse(u"1");
        i.ValorUnitario = *vx::nfse::Decimal::parse(u"100.00");
        i.ValorTotal = *vx::nfse::Decimal::parse(u"100.00");
        return n;
    }
};

// The cancellation of NFS-e `numero` of series `serie` for `motivo`, on the
// city it is given; the empty ones stay out of the request.
template <class Cidade>
std::function<void(Cidade &)> CancelarCom(const QString &numero, const QString &serie, const QString &motivo)
{
    return [=](Cidade &c) {
        vx::nfse::TInfCancelamento p;
        p.NumeroNFSe = numero;
        p.SerieNFSe = serie;
        p.MotCancelamento = motivo;
        c.nfse.CancelarNFSe(p);
    };
}

using vx::test::CodigosDe;
using vx::test::XmllintNoout;

// Python's json over a text: its members as "key:type" lines, in the order
// they came (an array's items by index).
inline QString tiposPeloPython(const QByteArray &json)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import json,sys\n"
                            "d=json.loads(sys.stdin.buffer.read().decode('utf-8'),object_pairs_hook=lambda p:('obj',p))\n"
                            "def w(v,n):\n"
                            "  if isinstance(v,tuple):\n"
                            "    for k,x in v[1]: w(x,n+'.'+k if n else k)\n"
                            "  elif isinstance(v,list):\n"
                            "    print((n or '$')+':array',len(v))\n"
                            "    for i,x in enumerate(v): w(x,n+'['+str(i)+']')\n"
                            "  else: print(n+':'+type(v).__name__)\n"
                            "w(d,'')\n")});
    p.write(json);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

} // namespace vx::test::nfse
