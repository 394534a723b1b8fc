#include "fiscal/nfse/providers/SiapNet/ProvedorSiapNet.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QXmlStreamReader>

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderSiapNet200::TVIVoNFSeProviderSiapNet200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = true;
}

QString TVIVoNFSeProviderSiapNet200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    // Every operation of the layout, the four queries among them.
    d.Servicos = TodosOsServicosABRASFv2();
    d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderSiapNet200::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderSiapNet200>(u"TVIVoNFSeProviderSiapNet200"_s); }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSiapNet200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return TransporteSoapDaCidade::RequestAbrasf(m_ssl, {u"DecodificarEntidadesXml"_s, u"RemoverDeclaracaoXml"_s,
                                                         u"NormalizarQuebrasDeLinha"_s, u"RemoverEspacosEntreTags"_s});
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSiapNet200::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_SiapNet200>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderSiapNet200::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_SiapNet200>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

QString TNFSeR_SiapNet200::CompletarCodigo(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.size() < 6 || c.size() > 7 || vx::TextFold::digitsOnly(c) != c)
        return {};
    try {
        const QString completo = vx::dfe::CodigoMunicipioComDigito(c);
        return vx::TextFold::digitsOnly(completo) == completo ? completo : QString();
    } catch (const std::exception &) {
        return {};
    }
}

QString TNFSeR_SiapNet200::completar(const QString &codigo, const QString &onde)
{
    if (codigo.trimmed().isEmpty())
        return codigo;
    const QString completo = CompletarCodigo(codigo);
    if (completo.isEmpty()) {
        m_alertas << u"Código de município ilegível em %1: \"%2\" (mantido como veio)."_s.arg(onde, codigo);
        return codigo;
    }
    return completo;
}

bool TNFSeR_SiapNet200::LerXml()
{
    m_alertas.clear();
    const bool ok = TNFSeR_ABRASFv2::LerXml();
    if (!ok)
        return ok;
    const auto nomeEUf = [this](const QString &codigo, QString &uf) {
        bool numero = false;
        const int c = codigo.toInt(&numero);
        return numero && CompletarCodigo(codigo) == codigo ? ObterNomeMunicipioUF(c, uf) : QString();
    };
    for (auto *endereco : {&NFSe.Prestador.Endereco, &NFSe.Tomador.Endereco}) {
        endereco->CodigoMunicipio = completar(endereco->CodigoMunicipio,
                                              endereco == &NFSe.Prestador.Endereco ? u"Prestador"_s : u"Tomador"_s);
        QString uf;
        const QString nome = nomeEUf(endereco->CodigoMunicipio, uf);
        if (!nome.isEmpty())
            endereco->xMunicipio = nome;
        if (endereco->UF.isEmpty())
            endereco->UF = uf;
    }
    // A taker abroad: the full foreign address and its country.
    TEndereco &tomador = NFSe.Tomador.Endereco;
    QXmlStreamReader x(Arquivo);
    bool noExterior = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement && x.name() == u"EnderecoExterior"_s)
            noExterior = true;
        else if (t == QXmlStreamReader::EndElement && x.name() == u"EnderecoExterior"_s)
            break;
        else if (noExterior && t == QXmlStreamReader::StartElement) {
            const QString nome = x.name().toString(), valor = x.readElementText().trimmed();
            if (nome == u"CodigoPais"_s)
                tomador.CodigoPais = valor.toInt();
            else if (nome == u"EnderecoCompletoExterior"_s && !valor.isEmpty())
                tomador.Endereco = valor;
        }
    }
    if (tomador.CodigoPais > 0 && tomador.CodigoPais != 1058)
        tomador.UF = u"EX"_s;

    auto &s = NFSe.Servico;
    s.CodigoMunicipio = completar(s.CodigoMunicipio, u"Servico"_s);
    QString uf;
    const QString nome = nomeEUf(s.CodigoMunicipio, uf);
    // The place of service only when the code names a city.
    if (!nome.isEmpty())
        s.MunicipioPrestacaoServico = nome + u'/' + uf;
    if (s.MunicipioIncidencia > 0) {
        const QString incidencia = completar(QString::number(s.MunicipioIncidencia), u"MunicipioIncidencia"_s);
        bool numero = false;
        const int c = incidencia.toInt(&numero);
        if (numero)
            s.MunicipioIncidencia = c;
        QString ufInc;
        const QString nomeInc = nomeEUf(incidencia, ufInc);
        if (!nomeInc.isEmpty())
            s.xMunicipioIncidencia = nomeInc + u'/' + ufInc;
    }

    auto &v = s.Valores;
    v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : Decimal();
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll + v.ValorCpp;
    const Decimal liquido = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido
                            - v.DescontoIncondicionado - v.DescontoCondicionado;
    if (v.ValorLiquidoNfse == Decimal() || v.ValorLiquidoNfse > liquido)
        v.ValorLiquidoNfse = liquido;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    return ok;
}

} // namespace vx::nfse
