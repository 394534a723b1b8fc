/*
 * Writes, sends and reads notes in a city system's own XML, in forms chosen by m_versao: 103, 101
 * and the remaining one. TabelaDoRps describes the RPS once; the writer uses it to produce
 * DescricaoRps and LerDocumento uses it to read the same document back. The written RPS carries a
 * masked password, and GerarMsgDadosEmitir puts the real one into the outgoing message alone.
 * Replies go through lerResposta, which gathers the server's messages into Erros and Alertas
 * before a handler looks for the note. At the end of each handler Sucesso is simply whether Erros
 * is empty.
 */
#include "fiscal/nfse/providers/SigISS/ProvedorSigISS.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include <QUrl>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// The query and cancellation messages further down spell this value out in their own text, so a
// change here has to be repeated there.
const QString kNameSpace = u"urn:sigiss_ws"_s;
constexpr int kOpcional = 0, kObrigatorio = 1;

using Campo = QString &(*)(TNFSe &);

// The accessor returns a mutable reference to the note's member, so one small lambda serves for
// both writing the element and reading it back.
CampoDoLeiaute texto(const QString &elemento, int max, int ocorrencia, Campo campo, bool digitos = false)
{
    return CampoDeTexto(elemento, 1, max, ocorrencia, campo, digitos);
}

// The pointer to member picks which amount of Servico.Valores the entry handles, so the getter and
// the setter cannot drift to different fields.
CampoDoLeiaute decimal(const QString &elemento, TVIVoTipoCampo formato, int ocorrencia, Decimal TValores::*campo)
{
    return ValorDe(
        elemento, formato, 1, 15, ocorrencia, [campo](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*campo); },
        [campo](TNFSe &n, int, const QVariant &v) {
            // The city writes decimal commas.
            QVariant lido = v;
            // Only text is changed: "1234,56" becomes "1234.56" before DecimalLido gets it. A
            // value that is already numeric passes untouched.
            if (lido.metaType().id() == QMetaType::QString)
                lido = QString(lido.toString()).replace(u',', u'.');
            n.Servico.Valores.*campo = DecimalLido(lido);
        });
}

// The day, month or year of the RPS date; the reader puts the three back
// together (today when they do not make a date).
CampoDoLeiaute parteDaData(const QString &elemento, int max, const QString &formato)
{
    // An invalid RPS date gives an empty text. The setter does nothing because one part alone
    // makes no date; LerDocumento joins the three with dataDasPartes after the table has been
    // read.
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, 1, max, kOpcional,
        [formato](const TNFSe &n, int) { return QVariant(n.DataEmissaoRps.isValid() ? n.DataEmissaoRps.toString(formato) : QString()); },
        [](TNFSe &, int, const QVariant &) {});
}

// The RPS date from its three parts (the RPS's or, for a conjugated note,
// the service's); today when they make no date.
QDateTime dataDasPartes(const TVIVoXmlNode &g, const QString &dia, const QString &mes, const QString &ano)
{
    // Day and month are padded to two digits because the mask demands them: "5", "3" and "2024"
    // become "05/03/2024". The year is taken as it stands.
    const QDate d = QDate::fromString(TextoDoFilho(g, dia).rightJustified(2, u'0') + u'/' +
                                          TextoDoFilho(g, mes).rightJustified(2, u'0') + u'/' + TextoDoFilho(g, ano),
                                      u"dd/MM/yyyy"_s);
    // Missing parts also end here: empty texts make no valid date, so the caller receives today at
    // midnight and never an invalid value.
    return QDateTime(d.isValid() ? d : QDate::currentDate(), QTime(0, 0));
}

// This condition and the next are exact opposites. In the forms that use them, a note therefore
// carries either the RPS group or the service date, not both. The index parameter is unused and
// exists only to fit the field's condition type.
bool conjugada(const TNFSe &n, int) { return n.IdentificacaoRps.Tipo == TTipoRPS::trNFConjugada; }
bool naoConjugada(const TNFSe &n, int) { return n.IdentificacaoRps.Tipo != TTipoRPS::trNFConjugada; }

// Takes and returns the entry by value, so a condition can be attached inside an initializer list
// without a named variable.
CampoDoLeiaute quando(CampoDoLeiaute c, bool (*f)(const TNFSe &, int))
{
    c.quando = f;
    return c;
}

// The RPS document of the system: GerarNota around the group of the version.
class TNFSeW_SigISS : public TNFSeWClass
{
public:
    TNFSeW_SigISS(TVIVoNFSeXProvider &p, TNFSe &n, int versao) : TNFSeWClass(p, n), m_versao(versao) {}
    // Builds GerarNota from nothing at each call, clearing the previous alerts and document first,
    // so that writing the same note twice does not accumulate either.
    bool GerarXml() override
    {
        // Must be set before the fields are written: the amounts go out with decimal commas, which
        // the setter in decimal() turns back into points on reading.
        Opcoes().DecimalChar = u',';
        LimparAlertas();
        resetDocument();
        auto raiz = CriarElemento(u"GerarNota"_s);
        raiz->SetNamespace(kNameSpace);
        // Pads on the left to fifteen characters: number "123" with series "A1" gives
        // "0000000000123A1". A longer combination keeps its last fifteen characters. The ID goes
        // into NFSe and not into the copy below, so it remains on the note after writing.
        NFSe.InfID.ID = (QString(15, u'0') + vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie).right(15);
        auto grupo = CriarElemento(u"DescricaoRps"_s);
        // The login of the document is the shop's; the password goes into
        // the message only, so the RPS kept and saved never holds it.
        TNFSe copia = NFSe;
        // Done on the copy so the note keeps its own line breaks. On the way back, the setter of
        // descricaoNF turns each "|" into CR LF.
        copia.Servico.Discriminacao.replace(Opcoes().QuebraLinha, u"|"_s);
        // The table's order is the order of the elements inside DescricaoRps.
        EscreverCampos(*this, *grupo, TVIVoNFSeProviderSigISS::TabelaDoRps(m_versao), copia);
        // Each AppendChild or setRoot takes over the element it is given, so grupo and raiz must
        // not be used after their move.
        raiz->AppendChild(std::move(grupo));
        Document().setRoot(std::move(raiz));
        return true;
    }

private:
    int m_versao;
};

} // namespace

// Holds the same pairs twice, code by situation and situation by code; a new situation has to go
// into both lists or it will be written and not read back. The static table is built on first use
// and the returned reference stays valid.
const TabelaDeCodigos &TVIVoNFSeProviderSigISS::TabelaSituacao()
{
    using S = TSituacaoTrib;
    static const TabelaDeCodigos t{
        {{int(S::tsTributadaNoPrestador), u"tp"_s}, {int(S::tsTibutadaNoTomador), u"tt"_s}, {int(S::tsIsenta), u"is"_s},
         {int(S::tsImune), u"im"_s}, {int(S::tsNaoTributada), u"nt"_s}},
        {{u"tp"_s, int(S::tsTributadaNoPrestador)}, {u"tt"_s, int(S::tsTibutadaNoTomador)}, {u"is"_s, int(S::tsIsenta)},
         {u"im"_s, int(S::tsImune)}, {u"nt"_s, int(S::tsNaoTributada)}}};
    return t;
}

// Written and read through the two mirrored lists, as in TabelaSituacao.
const TabelaDeCodigos &TVIVoNFSeProviderSigISS::TabelaTipoPessoa()
{
    using P = TTipoPessoa;
    static const TabelaDeCodigos t{
        {{int(P::tpPFNaoIdentificada), u"1"_s}, {int(P::tpPF), u"2"_s}, {int(P::tpPJdoMunicipio), u"3"_s},
         {int(P::tpPJforaMunicipio), u"4"_s}, {int(P::tpPJforaPais), u"5"_s}},
        {{u"1"_s, int(P::tpPFNaoIdentificada)}, {u"2"_s, int(P::tpPF)}, {u"3"_s, int(P::tpPJdoMunicipio)},
         {u"4"_s, int(P::tpPJforaMunicipio)}, {u"5"_s, int(P::tpPJforaPais)}}};
    return t;
}

// The "no type" value has its own code, "0", so an RPS without a type is still written and read
// back as such.
const TabelaDeCodigos &TVIVoNFSeProviderSigISS::TabelaTipoRps()
{
    using R = TTipoRPS;
    static const TabelaDeCodigos t{
        {{int(R::trRPS), u"1"_s}, {int(R::trNFConjugada), u"2"_s}, {int(R::trCupom), u"3"_s}, {int(R::trNone), u"0"_s}},
        {{u"1"_s, int(R::trRPS)}, {u"2"_s, int(R::trNFConjugada)}, {u"3"_s, int(R::trCupom)}, {u"0"_s, int(R::trNone)}}};
    return t;
}

// Assembles the fields in document order from groups: provider and login, service and amounts,
// taker, RPS, and the closing fields. Version 103 places and names several of them differently, so
// the two forms are put together separately and share only the entries defined before the split.
// The table is returned by value, so a caller may change its own without affecting another.
TabelaDeCampos TVIVoNFSeProviderSigISS::TabelaDoRps(int versao)
{
    using N = TNFSe;
    using V = TValores;
    const bool v103 = versao == 103;
    const auto de4 = TVIVoTipoCampo::tcDe4;
    // The password's place in the document; the message fills it.
    CampoDoLeiaute senha = ValorDe(
        u"senha"_s, TVIVoTipoCampo::tcStr, 1, 10, kObrigatorio, [](const N &, int) { return QVariant(u"********"_s); },
        [](N &, int, const QVariant &) {});
    // The mask this entry writes must be the same text GerarMsgDadosEmitir searches for; if only
    // one of them changes, the password does not reach the message. The empty setter keeps the
    // mask from being read into the note.
    senha.descricao = u"Senha"_s;
    CampoDoLeiaute situacao = Codigo(
        u"situacao"_s, 1, 2, kObrigatorio, TabelaSituacao(), [](const N &n) { return int(n.SituacaoTrib); },
        [](N &n, int v) { n.SituacaoTrib = TSituacaoTrib(v); });
    // Writing keeps the digits alone, so item "14.01" goes out as "1401". Reading passes through a
    // number, which drops leading zeros, "0107" becoming "107", and leaves the item empty when the
    // text is not a whole number. The point is not put back.
    CampoDoLeiaute servico = ValorDe(
        u"servico"_s, TVIVoTipoCampo::tcStr, 1, 15, kObrigatorio,
        [](const N &n, int) { return QVariant(vx::TextFold::digitsOnly(n.Servico.ItemListaServico)); },
        [](N &n, int, const QVariant &v) {
            bool ok = false;
            const qlonglong i = v.toString().trimmed().toLongLong(&ok);
            n.Servico.ItemListaServico = ok ? QString::number(i) : QString();
        });
    // Only the reading side converts line marks here; on the writing side GerarXml has already
    // replaced them in the copy it hands to the table.
    CampoDoLeiaute descricao = ValorDe(
        u"descricaoNF"_s, TVIVoTipoCampo::tcStr, 1, 150, kObrigatorio,
        [](const N &n, int) { return QVariant(n.Servico.Discriminacao); },
        [](N &n, int, const QVariant &v) { n.Servico.Discriminacao = v.toString().replace(u'|', u"\r\n"_s); });
    CampoDoLeiaute tomadorTipo = Codigo(
        u"tomador_tipo"_s, 1, 1, kObrigatorio, TabelaTipoPessoa(), [](const N &n) { return int(n.Tomador.IdentificacaoTomador.Tipo); },
        [](N &n, int v) { n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa(v); });
    CampoDoLeiaute rpsTipo = Codigo(
        u"rps_tipo"_s, 1, 1, kOpcional, TabelaTipoRps(), [](const N &n) { return int(n.IdentificacaoRps.Tipo); },
        [](N &n, int v) { n.IdentificacaoRps.Tipo = TTipoRPS(v); });
    CampoDoLeiaute substituido = texto(u"rps_substituido"_s, 15, kObrigatorio,
                                       [](N &n) -> QString & { return n.RpsSubstituido.Numero; }, true);
    substituido.descricao = u"Numero do RPS Substituido"_s;
    CampoDoLeiaute obra = texto(u"codigo_obra"_s, 15, kOpcional, [](N &n) -> QString & { return n.ConstrucaoCivil.CodigoObra; });
    obra.descricao = u"Código da Obra"_s;
    CampoDoLeiaute art = texto(u"obra_art"_s, 15, kOpcional, [](N &n) -> QString & { return n.ConstrucaoCivil.Art; });
    art.descricao = u"Arte"_s;
    TabelaDeCampos rps{
        texto(u"rps_num"_s, 15, kOpcional, [](N &n) -> QString & { return n.IdentificacaoRps.Numero; }, true),
        texto(u"rps_serie"_s, 3, kOpcional, [](N &n) -> QString & { return n.IdentificacaoRps.Serie; }),
        rpsTipo,
        parteDaData(u"rps_dia"_s, 2, u"dd"_s),
        parteDaData(u"rps_mes"_s, 2, u"MM"_s),
        parteDaData(u"rps_ano"_s, 4, u"yyyy"_s),
    };
    // Outside 103 the entire RPS group is left out for a conjugated note, whose date goes in the
    // service date fields at the end of the table. In 103 the group has no condition.
    if (!v103)
        for (CampoDoLeiaute &c : rps)
            c.quando = naoConjugada;
    TabelaDeCampos tomador{
        tomadorTipo,
        texto(u"tomador_cnpj"_s, 15, kObrigatorio, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }, true),
        texto(u"tomador_email"_s, 100, kOpcional, [](N &n) -> QString & { return n.Tomador.Contato.Email; }),
        texto(u"tomador_ie"_s, 15, kOpcional, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
        texto(u"tomador_im"_s, 15, kOpcional, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        texto(u"tomador_razao"_s, 100, kObrigatorio, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
    };
    // The trade name belongs between the legal name and the address, which is why the taker's list
    // is built in two steps instead of one.
    if (!v103)
        tomador.push_back(texto(u"tomador_fantasia"_s, 100, kObrigatorio, [](N &n) -> QString & { return n.Tomador.NomeFantasia; }));
    for (CampoDoLeiaute c : {
             texto(u"tomador_endereco"_s, 100, kObrigatorio, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
             texto(u"tomador_numero"_s, 100, kObrigatorio, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
             texto(u"tomador_complemento"_s, 50, kOpcional, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
             texto(u"tomador_bairro"_s, 100, kObrigatorio, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
             texto(u"tomador_CEP"_s, 8, kObrigatorio, [](N &n) -> QString & { return n.Tomador.Endereco.CEP; }, true),
             texto(u"tomador_cod_cidade"_s, 7, kObrigatorio, [](N &n) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; }, true),
             texto(u"tomador_fone"_s, 15, kOpcional, [](N &n) -> QString & { return n.Tomador.Contato.Telefone; }),
         })
        tomador.push_back(c);

    // Both forms open with these two fields; everything after them is appended in sequence.
    TabelaDeCampos t{
        texto(u"ccm"_s, 15, kOpcional, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }, true),
        texto(u"cnpj"_s, 14, kObrigatorio, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }, true),
    };
    // Captures t by reference, so the order of the calls to mais is the order of the document.
    auto mais = [&t](const TabelaDeCampos &outros) { t.insert(t.end(), outros.begin(), outros.end()); };
    // The form of every version other than 103 is completed inside this block and returned from
    // it; the code after the block serves 103 alone.
    if (!v103) {
        CampoDoLeiaute legado = ValorDe(
            u"id_sis_legado"_s, TVIVoTipoCampo::tcInt, 1, 15, kOpcional, [](const N &n, int) { return QVariant(n.id_sis_legado); },
            [](N &n, int, const QVariant &v) { n.id_sis_legado = v.toString().toInt(); });
        // crc, crc_estado, the Simples rate and the legacy id exist only in this form. The legacy
        // id is read with toInt, so a text that is no number becomes 0.
        mais({senha,
              texto(u"crc"_s, 10, kObrigatorio, [](N &n) -> QString & { return n.Prestador.crc; }),
              texto(u"crc_estado"_s, 2, kObrigatorio, [](N &n) -> QString & { return n.Prestador.crc_estado; }),
              decimal(u"aliquota_simples"_s, de4, kOpcional, &V::AliquotaSN), legado, servico, obra, art, situacao,
              decimal(u"valor"_s, de4, kObrigatorio, &V::ValorServicos), decimal(u"base"_s, de4, kObrigatorio, &V::BaseCalculo),
              descricao});
        mais(tomador);
        mais(rps);
        CampoDoLeiaute outro = texto(u"outro_municipio"_s, 60, kOpcional, [](N &n) -> QString & { return n.Servico.xMunicipioIncidencia; });
        // The federal taxes and the withheld ISS are mandatory in this form and optional in 103,
        // where income tax is also called "ir" instead of "irrf". The three service date fields
        // take their parts from the RPS issue date and appear only for a conjugated note.
        mais({substituido, outro,
              texto(u"cod_outro_municipio"_s, 7, kOpcional, [](N &n) -> QString & { return n.Servico.CodigoMunicipio; }, true),
              decimal(u"retencao_iss"_s, de4, kObrigatorio, &V::ValorIssRetido), decimal(u"pis"_s, de4, kObrigatorio, &V::ValorPis),
              decimal(u"cofins"_s, de4, kObrigatorio, &V::ValorCofins), decimal(u"inss"_s, de4, kObrigatorio, &V::ValorInss),
              decimal(u"irrf"_s, de4, kObrigatorio, &V::ValorIr), decimal(u"csll"_s, de4, kObrigatorio, &V::ValorCsll),
              quando(parteDaData(u"dia_prest_servico"_s, 2, u"dd"_s), conjugada),
              quando(parteDaData(u"mes_prest_servico"_s, 2, u"MM"_s), conjugada),
              quando(parteDaData(u"ano_prest_servico"_s, 4, u"yyyy"_s), conjugada)});
        return t;
    }
    // The user is the shop's login, as digits.
    CampoDoLeiaute cpf = ValorDe(
        u"cpf"_s, TVIVoTipoCampo::tcStr, 1, 14, kObrigatorio, [](const N &, int) { return QVariant(); }, [](N &, int, const QVariant &) {});
    CampoDoLeiaute municipio = texto(u"cod_municipio_prestacao_servico"_s, 7, kOpcional,
                                     [](N &n) -> QString & { return n.Servico.CodigoMunicipio; }, true);
    municipio.descricao = u"Código IBGE do município"_s;
    // A code of zero or less means no country and gives an empty text. Others are filled to four
    // digits, so 132 is written as "0132", which satisfies the field's fixed length of four.
    CampoDoLeiaute pais = ValorDe(
        u"cod_pais_prestacao_servico"_s, TVIVoTipoCampo::tcStr, 4, 4, kOpcional,
        [](const N &n, int) { return QVariant(n.Servico.CodigoPais > 0 ? u"%1"_s.arg(n.Servico.CodigoPais, 4, 10, QChar(u'0')) : QString()); },
        [](N &n, int, const QVariant &v) { n.Servico.CodigoPais = v.toString().toInt(); });
    pais.descricao = u"Código do País"_s;
    CampoDoLeiaute incidencia = ValorDe(
        u"cod_municipio_incidencia"_s, TVIVoTipoCampo::tcInt, 7, 7, kOpcional,
        [](const N &n, int) { return QVariant(n.Servico.MunicipioIncidencia); },
        [](N &n, int, const QVariant &v) { n.Servico.MunicipioIncidencia = v.toString().toInt(); });
    incidencia.descricao = u"Municipio de Incidencia"_s;
    // The login opens with user and password, and the ISS rate is written with two decimals while
    // the amounts use four.
    mais({cpf, senha, decimal(u"aliquota"_s, TVIVoTipoCampo::tcDe2, kObrigatorio, &V::Aliquota), servico, obra, art, situacao,
          decimal(u"valor"_s, de4, kObrigatorio, &V::ValorServicos), decimal(u"base"_s, de4, kObrigatorio, &V::BaseCalculo),
          decimal(u"ir"_s, de4, kOpcional, &V::ValorIr), decimal(u"pis"_s, de4, kOpcional, &V::ValorPis),
          decimal(u"cofins"_s, de4, kOpcional, &V::ValorCofins), decimal(u"csll"_s, de4, kOpcional, &V::ValorCsll),
          decimal(u"inss"_s, de4, kOpcional, &V::ValorInss), decimal(u"retencao_iss"_s, de4, kOpcional, &V::ValorIssRetido),
          municipio, pais, incidencia, descricao});
    mais(tomador);
    mais(rps);
    mais({substituido});
    return t;
}

// The version selects the default definition and is then kept, because the RPS table, the messages
// and the reading of replies all branch on it.
TVIVoNFSeProviderSigISS::TVIVoNFSeProviderSigISS(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d,
                                                 int versao)
    : TProvedorProprioDoRpsComoEscrito(c, ssl, d, DefinicaoPadrao(versao)), m_versao(versao)
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    // Goes with the unit sending mode set above: each message holds a single GerarNota.
    ConfigGeral().NumMaxRpsEnviar = 1;
    // The same mark GerarXml writes for a line break and the readers of this provider turn back
    // into CR LF.
    ConfigGeral().QuebradeLinha = u"|"_s;
    ConfigGeral().Identificador.clear();
}

// The embedded text has one %1 place, filled with the name of the note query. That name must
// remain the root element PrepararConsultaNFSeporNumero writes for the same version.
QString TVIVoNFSeProviderSigISS::DefinicaoPadrao(int versao)
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderSigISS"))
        .arg(versao == 103 ? u"ConsultarNfseServicoPrestado"_s : u"ConsultarNotaPrestador"_s);
}

void TVIVoNFSeProviderSigISS::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSigISS>(u"TVIVoNFSeProviderSigISS"_s);
    RegistrarClasseDoComponente<TVIVoNFSeProviderSigISS101>(u"TVIVoNFSeProviderSigISS101"_s);
    RegistrarClasseDoComponente<TVIVoNFSeProviderSigISS103>(u"TVIVoNFSeProviderSigISS103"_s);
}

// Reads the city's action, the certificate option and the password at each call, so changes made
// between two sends take effect.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSigISS::CriarTransporte()
{
    const QString acao = ValorDaCidadeNoAmbiente(Configuracoes(), *this, u"SoapAction"_s);
    const auto &e = Configuracoes().Geral().Emitente;
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // The action serves twice: escaped, as the value of the "urn" namespace attribute, where a raw
    // quote or "&" would break the envelope; and unescaped, followed by "#", as the prefix of the
    // SOAP action.
    return std::make_unique<TransporteSoapProprio>(
        m_ssl,
        QStringList{u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""_s,
                    u"xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""_s, u"xmlns:urn=\""_s + EscaparValor(acao) + u'"'},
        acao + u"#"_s, QStringList{e.WSSenha()});
}

// The version travels to the writer's constructor as the extra argument, so the RPS is written
// with the same table LerDocumento reads it with.
bool TVIVoNFSeProviderSigISS::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComEscritor<TNFSeW_SigISS>(*this, nfse, xml, alertas, m_versao);
}

// Recognises three documents by structure: an RPS by its root GerarNota, a mirror by EspelhoNfse
// or Nfse, and anything else as the plain note of the older query. The order of the tests matters,
// since the last case accepts every root. Missing elements do not fail the reading; their fields
// come out empty or zero.
bool TVIVoNFSeProviderSigISS::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                           TImpressaoDaNota &)
{
    // Declared here because raiz and every node pointer below refer to the tree held by doc, which
    // must live until the reading ends.
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // The root says what the document is; a word in a text says nothing.
    const QString nome = raiz.LocalName();
    if (nome == u"GerarNota"_s) {
        tipo = TtpXML::txmlRPS;
        if (const TVIVoXmlNode *g = raiz.Childrens().FindAnyNs(u"DescricaoRps"_s)) {
            LerCampos(*g, TabelaDoRps(m_versao), n);
            // The presence of rps_dia tells which set of date parts the writer used, as the RPS
            // group is absent from a conjugated note outside 103. The parts have empty setters, so
            // this assignment is what gives the RPS its date.
            n.DataEmissaoRps = g->Childrens().FindAnyNs(u"rps_dia"_s)
                                   ? dataDasPartes(*g, u"rps_dia"_s, u"rps_mes"_s, u"rps_ano"_s)
                                   : dataDasPartes(*g, u"dia_prest_servico"_s, u"mes_prest_servico"_s, u"ano_prest_servico"_s);
        }
        return true;
    }
    // The mirror may be the root itself or a child of a reply, and an Nfse placed directly under
    // the root is accepted too.
    const TVIVoXmlNode *espelho = nome == u"EspelhoNfse"_s ? &raiz : raiz.Childrens().FindAnyNs(u"EspelhoNfse"_s);
    if (espelho || raiz.Childrens().FindAnyNs(u"Nfse"_s)) {
        tipo = TtpXML::txmlEspelho;
        const TVIVoXmlNode *nfse = (espelho ? espelho : &raiz)->Childrens().FindAnyNs(u"Nfse"_s);
        // An EspelhoNfse without Nfse is still reported as a mirror, with no field of the note
        // touched.
        if (!nfse)
            return true;
        const TVIVoXmlNode *id = nfse->Childrens().FindAnyNs(u"IdentificacaoNfse"_s);
        const TVIVoXmlNode *dados = nfse->Childrens().FindAnyNs(u"DadosNfse"_s);
        // Tolerates a missing group by returning an empty text, so an absent IdentificacaoNfse or
        // DadosNfse needs no test at each field.
        auto t = [](const TVIVoXmlNode *g, const char16_t *e) { return g ? TextoDoFilho(*g, QString::fromUtf16(e)) : QString(); };
        // Turns "150,00" into 150.00; an empty or unreadable amount becomes zero instead of
        // stopping the reading.
        auto d2 = [&](const char16_t *e) { return Decimal::parse(t(dados, e).replace(u',', u'.')).value_or(Decimal()); };
        // Only the first ten characters count, so "2024-05-10T08:00:00" gives 10 May 2024 at
        // midnight, used both as issue and as receipt date.
        n.DataEmissao = n.dhRecebimento = QDateTime(QDate::fromString(t(id, u"DataEmissao").left(10), Qt::ISODate), QTime(0, 0));
        n.Numero = t(id, u"Numero");
        n.CodigoVerificacao = t(id, u"CodigoVerificacao");
        // The address can still hold a literal "&amp;" after the XML has been parsed, which would
        // spoil its query parameters.
        n.Link = t(id, u"LinkImpressao").replace(u"&amp;"_s, u"&"_s);
        n.SituacaoNfse = t(id, u"StatusNfse") == u"1"_s ? TStatusNFSe::snNormal : TStatusNFSe::snCancelado;
        n.Prestador.RazaoSocial = t(dados, u"PrestadorRazaoSocial");
        n.Prestador.NomeFantasia = t(dados, u"PrestadorNomeFantasia");
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = t(dados, u"PrestadorInscricaoMunicipal");
        n.Prestador.IdentificacaoPrestador.CpfCnpj = t(dados, u"PrestadorCnpj");
        n.Prestador.IdentificacaoPrestador.InscricaoEstadual = t(dados, u"PrestadorInscricaoEstadual");
        n.Prestador.Endereco.Endereco = t(dados, u"PrestadorEndereco");
        n.Prestador.Endereco.Numero = t(dados, u"PrestadorNumero");
        n.Prestador.Endereco.Complemento = t(dados, u"PrestadorComplemento");
        n.Prestador.Endereco.Bairro = t(dados, u"PrestadorBairro");
        n.Prestador.Endereco.CodigoMunicipio = t(dados, u"PrestadorCodigoMunicipio");
        n.Prestador.Endereco.UF = t(dados, u"PrestadorUf");
        n.Prestador.Endereco.CEP = t(dados, u"PrestadorCep");
        n.ValoresNfse.ValorLiquidoNfse = d2(u"ValorLiquidoNfse");
        n.ValoresNfse.BaseCalculo = d2(u"BaseCalculo");
        n.ValoresNfse.Aliquota = d2(u"Aliquota");
        n.ValoresNfse.ValorIss = d2(u"ValorIss");
        n.Servico.Discriminacao = t(dados, u"Discriminacao").replace(u'|', u"\r\n"_s);
        TValores &v = n.Servico.Valores;
        v.ValorServicos = d2(u"ValorServicos");
        v.BaseCalculo = d2(u"BaseCalculo");
        v.Aliquota = d2(u"Aliquota");
        v.ValorIss = d2(u"ValorIss");
        v.ValorIr = d2(u"ValorIr");
        v.ValorPis = d2(u"ValorPis");
        v.ValorCofins = d2(u"ValorCofins");
        v.ValorCsll = d2(u"ValorCsll");
        v.ValorInss = d2(u"ValorInss");
        v.IssRetido = t(dados, u"IssRetido") == u"false"_s ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
        v.ValorLiquidoNfse = d2(u"ValorLiquidoNfse");
        // No discount is read from the mirror, so the subtraction uses the discounts n already had
        // when it was passed in.
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
        // The mirror is read for one name of the taker, which fills both the legal and the trade
        // name.
        n.Tomador.RazaoSocial = n.Tomador.NomeFantasia = t(dados, u"TomadorRazaoSocial");
        n.Tomador.IdentificacaoTomador.CpfCnpj = t(dados, u"TomadorCpfCnpj");
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = t(dados, u"TomadorInscricaoEstadual");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = t(dados, u"TomadorInscricaoMunicipal");
        n.Tomador.Endereco.Endereco = t(dados, u"TomadorEndereco");
        n.Tomador.Endereco.Numero = t(dados, u"TomadorNumero");
        n.Tomador.Endereco.Complemento = t(dados, u"TomadorComplemento");
        n.Tomador.Endereco.Bairro = t(dados, u"TomadorBairro");
        n.Tomador.Endereco.CEP = t(dados, u"TomadorCep");
        n.Tomador.Endereco.CodigoMunicipio = t(dados, u"TomadorCodigoMunicipio");
        n.Tomador.Endereco.UF = t(dados, u"TomadorUf");
        n.OutrasInformacoes = t(dados, u"Observacoes").replace(u'|', u"\r\n"_s);
        n.OptanteSimplesNacional = t(dados, u"OptanteSimplesNacional") == u"true"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        // The cities by the city table; the items the shop listed in the
        // description; the mirror names its own link.
        NomearMunicipio(*this, n, n.Prestador.Endereco);
        NomearMunicipio(*this, n, n.Tomador.Endereco);
        CompletarNotaDevolvida(*this, n, {.descricaoDoServico = false, .link = false});
        return true;
    }
    tipo = TtpXML::txmlNFSe;
    // The fields may sit under DadosNota or directly under the root; the fallback lets one set of
    // reads serve both.
    const TVIVoXmlNode *dados = raiz.Childrens().FindAnyNs(u"DadosNota"_s);
    if (!dados)
        dados = &raiz;
    auto t = [dados](const char16_t *e) { return TextoDoFilho(*dados, QString::fromUtf16(e)); };
    auto d2 = [&](const char16_t *e) { return Decimal::parse(t(e).replace(u',', u'.')).value_or(Decimal()); };
    // Tries three orders and takes the first that makes a date; the time is dropped. "10/05/2024
    // 14:00:00" gives 10 May 2024 at midnight. Cutting eleven characters before trimming leaves
    // room for one leading blank. When no order fits, the result is an invalid date, unlike
    // dataDasPartes, which falls back to today.
    auto data = [](const QString &texto) {
        const QString d = texto.left(11).trimmed();
        for (const QString &f : {u"dd/MM/yyyy"_s, u"yyyy-MM-dd"_s, u"dd-MM-yyyy"_s})
            if (const QDate x = QDate::fromString(d.left(10), f); x.isValid())
                return QDateTime(x, QTime(0, 0));
        return QDateTime();
    };
    // Normal unless StatusNFe says otherwise further down, where both the word "Cancelada" and the
    // code "2" mark a cancelled note.
    n.SituacaoNfse = TStatusNFSe::snNormal;
    // The moment of reading, not a value taken from the document.
    n.dhRecebimento = QDateTime::currentDateTime();
    n.id_sis_legado = t(u"id_sis_legado").toInt();
    n.CodigoVerificacao = t(u"autenticidade");
    n.Numero = t(u"nota");
    n.DataEmissao = data(t(u"dt_conversao"));
    n.DataEmissaoRps = data(t(u"emissao_rps"));
    n.Link = t(u"LinkImpressao").replace(u"&amp;"_s, u"&"_s);
    if (t(u"StatusNFe") == u"Cancelada"_s || t(u"StatusNFe") == u"2"_s)
        n.SituacaoNfse = TStatusNFSe::snCancelado;
    n.OptanteSimplesNacional = t(u"OpcaoSimples") == u"NAO"_s ? TnfseSimNao::snNao : TnfseSimNao::snSim;
    n.ValoresNfse.ValorLiquidoNfse = d2(u"valor");
    n.ValoresNfse.BaseCalculo = d2(u"base");
    n.ValoresNfse.Aliquota = d2(u"aliquota_atividade");
    n.ValoresNfse.ValorIss = d2(u"iss");
    n.Servico.ItemListaServico = t(u"servico");
    n.Servico.Discriminacao = t(u"descricao").replace(u'|', u"\r\n"_s);
    TValores &v = n.Servico.Valores;
    v.ValorServicos = v.BaseCalculo = n.ValoresNfse.ValorLiquidoNfse;
    v.Aliquota = n.ValoresNfse.Aliquota;
    v.ValorIss = n.ValoresNfse.ValorIss;
    // This element carries either the word "NAO" or the withheld amount itself: "50,00" marks the
    // tax as withheld and stores 50.00. Text that is no number still marks it as withheld, with an
    // amount of zero.
    const QString retido = t(u"ISSRetido");
    if (retido == u"NAO"_s) {
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
    } else {
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        v.ValorIssRetido = Decimal::parse(QString(retido).replace(u',', u'.')).value_or(Decimal());
    }
    // The federal taxes, deductions and discounts are not read from this document, so the sums use
    // what n already held. They must follow the reading of ISSRetido: with services of 1000, 50 of
    // ISS withheld and the rest zero, the net value is 950 and the total stays 1000.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.ValorIssRetido +
                                            v.DescontoCondicionado + v.DescontoIncondicionado);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    n.Prestador.RazaoSocial = t(u"prestador_razao");
    n.Prestador.Endereco.Endereco = t(u"prestador_endereco");
    n.Prestador.Endereco.Numero = t(u"prestador_numero");
    n.Prestador.Endereco.Bairro = t(u"prestador_bairro");
    // The city arrives by name here, whereas the mirror brings its code and needs NomearMunicipio
    // to find the name.
    n.Prestador.Endereco.xMunicipio = t(u"prestador_cidade");
    n.Prestador.Endereco.UF = t(u"prestador_estado");
    n.Prestador.Endereco.CEP = t(u"prestador_cep");
    n.Prestador.Contato.Email = t(u"prestador_email");
    n.Tomador.RazaoSocial = t(u"razao_tomador");
    n.Tomador.IdentificacaoTomador.CpfCnpj = t(u"cnpj_tomador");
    n.Tomador.Endereco.Endereco = t(u"endereco_tomador");
    n.Tomador.Endereco.Numero = t(u"numero_tomador");
    n.Tomador.Endereco.Bairro = t(u"bairro_tomador");
    n.Tomador.Endereco.xMunicipio = t(u"cidade_tomador");
    n.Tomador.Endereco.UF = t(u"estado_tomador");
    n.Tomador.Endereco.CEP = t(u"cep_tomador");
    n.Tomador.Contato.Email = t(u"email_tomador");
    // The service's description and the items the shop listed in the
    // description; the note names its own link.
    CompletarNotaDevolvida(*this, n, {.link = false});
    return true;
}

// Works on a copy of p.Xml, so the real login exists only in ArquivoEnvio.
void TVIVoNFSeProviderSigISS::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    const auto &e = Configuracoes().Geral().Emitente;
    // The document as written, with the shop's password in its place and,
    // in 1.03, its user.
    QString xml = p.Xml;
    // The search includes the tags, so a row of asterisks elsewhere, as in the description, is
    // left alone. The password is escaped because a "&" or "<" in it would break the XML.
    xml.replace(u"<senha>********</senha>"_s, u"<senha>"_s + EscaparValor(e.WSSenha().trimmed()) + u"</senha>"_s);
    // The user's element leaves the table without a value and may be written open and closed or
    // self-closed, so both spellings are searched. Only digits are kept: "123.456" is sent as
    // "123456".
    if (m_versao == 103)
        xml.replace(u"<cpf></cpf>"_s, u"<cpf>"_s + vx::TextFold::digitsOnly(e.WSUser) + u"</cpf>"_s)
            .replace(u"<cpf/>"_s, u"<cpf>"_s + vx::TextFold::digitsOnly(e.WSUser) + u"</cpf>"_s);
    r.ArquivoEnvio = xml;
}

// Reads the items under DescricaoErros, else under Mensagens, else directly under the root. The
// first group found is the only one read, even if it holds no items.
void TVIVoNFSeProviderSigISS::LerMensagens(const TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r)
{
    const TVIVoXmlNode *lista = raiz.Childrens().FindAnyNs(u"DescricaoErros"_s);
    if (!lista)
        lista = raiz.Childrens().FindAnyNs(u"Mensagens"_s);
    if (!lista)
        lista = &raiz;
    // Texts that mean no error. The comparison is case-sensitive: "Sem erros" must match whole,
    // while "sucesso" may appear anywhere in the text.
    auto semErro = [](const QString &t) { return t.isEmpty() || t == u"Sem erros"_s || t.contains(u"sucesso"_s); };
    for (const TVIVoXmlNode *item : lista->Childrens().FindAllAnyNs(u"item"_s)) {
        const QString id = TextoDoFilho(*item, u"id"_s);
        const QString erro = TextoDoFilho(*item, u"DescricaoErro"_s);
        const QString processo = TextoDoFilho(*item, u"DescricaoProcesso"_s);
        const QString pr = processo;
        // An error text is an error even when the process text is missing;
        // an "A" item is a notice.
        const bool aviso = semErro(erro) || id.startsWith(u'A') ||
                           (!pr.isEmpty() && (pr == u"Sem erros"_s || pr.contains(u"sucesso"_s)));
        // An item with id "12", the error "CNPJ inválido" and no process text becomes an error
        // whose message is the error text itself. With id "A1" and a process text it goes to
        // Alertas; a notice without process text has nothing to show and is dropped.
        if (!aviso)
            r.Erro(id, processo.isEmpty() ? erro : processo, erro);
        else if (!processo.isEmpty())
            r.Alertas.append({id, processo, erro});
    }
}

// The returned node points into doc, which is why each handler declares the document itself and
// keeps it alive while it uses the node. A null return means there is no tree to look into.
const TVIVoXmlNode *TVIVoNFSeProviderSigISS::lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r)
{
    return LerRespostaXml(doc, r, [&r](const TVIVoXmlNode &raiz) { LerMensagens(raiz, r); });
}

// Shared by emission and cancellation. The flag is true only for emission, where autenticidade
// becomes the protocol; a cancellation leaves Protocolo as it was. The general X999 is added only
// when the server sent no error of its own, so its explanation is not followed by a vaguer one.
void TVIVoNFSeProviderSigISS::lerRetornoNota(const TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r, bool protocolo)
{
    const TVIVoXmlNode *ret = raiz.Childrens().FindAnyNs(u"RetornoNota"_s);
    if (!ret)
        return;
    r.Situacao = TextoDoFilho(*ret, u"Resultado"_s);
    if (protocolo)
        r.Protocolo = TextoDoFilho(*ret, u"autenticidade"_s);
    r.NumeroNota = TextoDoFilho(*ret, u"Nota"_s);
    r.Link = TextoDoFilho(*ret, u"LinkImpressao"_s).replace(u"&amp;"_s, u"&"_s);
    // A result other than 1 is no note, whatever else came.
    if (r.Situacao != u"1"_s && r.Erros.isEmpty())
        r.Erro(u"X999"_s, u"A prefeitura não emitiu a nota (resultado %1)."_s.arg(r.Situacao));
}

// A reply without RetornoNota counts as an error even when the server gave no message, so silence
// is not taken for an issued note.
void TVIVoNFSeProviderSigISS::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r)) {
        if (raiz->Childrens().FindAnyNs(u"RetornoNota"_s))
            lerRetornoNota(*raiz, r, true);
        else if (r.Erros.isEmpty())
            r.Erro(u"X999"_s, u"Erro de Conexão: a resposta não trouxe o retorno da nota."_s);
    }
    r.Sucesso = r.Erros.isEmpty();
}

// Takes the scheme and the authority, port included, from the service address and replaces the
// path with the version's own. The production address is used whenever it is filled, and the
// homologation one only when it is empty.
QString TVIVoNFSeProviderSigISS::nameSpace103() const
{
    const QUrl url(ConfigWebServices.Producao.Recepcionar.isEmpty() ? ConfigWebServices.Homologacao.Recepcionar
                                                                     : ConfigWebServices.Producao.Recepcionar);
    return url.scheme() + u"://"_s + url.authority() + u"/ws/v1_03"_s;
}

// The tests are chained, so only the first missing item is reported, and any error leaves
// ArquivoEnvio unwritten. User and password are demanded only in 103.
void TVIVoNFSeProviderSigISS::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    const auto &e = Configuracoes().Geral().Emitente;
    if (r.InfConsultaNFSe.NumeroIniNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (m_versao == 103 && e.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
    else if (m_versao == 103 && e.WSSenha().trimmed().isEmpty())
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
    if (!r.Erros.isEmpty())
        return;
    // Trims first and escapes afterwards, so blanks around a configured value do not travel and
    // special characters cannot break the message.
    auto x = [](const QString &v) { return EscaparValor(v.trimmed()); };
    const QString numero = x(r.InfConsultaNFSe.NumeroIniNFSe);
    r.Metodo = TMetodo::tmConsultarNFSe;
    if (m_versao == 103)
        r.ArquivoEnvio = u"<ConsultarNfseServicoPrestado xmlns=\""_s + EscaparValor(nameSpace103()) +
                         u"\"><ConsultarNfseServicoPrestadoEnvio><ccm>"_s + x(e.InscMun) + u"</ccm><cnpj>"_s + x(e.CNPJ) +
                         u"</cnpj><cpf>"_s + x(e.WSUser) + u"</cpf><senha>"_s + x(e.WSSenha()) + u"</senha><numero_nfse>"_s +
                         numero + u"</numero_nfse></ConsultarNfseServicoPrestadoEnvio></ConsultarNfseServicoPrestado>"_s;
    else
        r.ArquivoEnvio = u"<ConsultarNotaPrestador xmlns=\"urn:sigiss_ws\"><DadosPrestador><ccm>"_s + x(e.InscMun) +
                         u"</ccm><cnpj>"_s + x(e.CNPJ) + u"</cnpj><senha>"_s + x(e.WSSenha()) +
                         u"</senha></DadosPrestador><Nota>"_s + numero + u"</Nota></ConsultarNotaPrestador>"_s;
}

// Fills the response from the reply, then loads the note into the matching entry of the list and
// saves it. An absent note is reported as X203 only if the server has not already explained
// itself.
void TVIVoNFSeProviderSigISS::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerResposta(doc, r);
    if (raiz) {
        // Finding, loading and saving the note may throw; the exception becomes an X999 in the
        // response, and the fields read before it are kept.
        try {
            if (m_versao == 103) {
                // Each step passes a null on to the next, so a reply cut short at any level ends
                // in the X203 below.
                const TVIVoXmlNode *ret = raiz->Childrens().FindAnyNs(u"RetornoNota"_s);
                const TVIVoXmlNode *esp = ret ? ret->Childrens().FindAnyNs(u"EspelhoNfse"_s) : nullptr;
                const TVIVoXmlNode *nfse = esp ? esp->Childrens().FindAnyNs(u"Nfse"_s) : nullptr;
                const TVIVoXmlNode *id = nfse ? nfse->Childrens().FindAnyNs(u"IdentificacaoNfse"_s) : nullptr;
                if (id) {
                    r.NumeroNota = TextoDoFilho(*id, u"Numero"_s);
                    r.CodigoVerificacao = r.Protocolo = TextoDoFilho(*id, u"CodigoVerificacao"_s);
                    r.Link = TextoDoFilho(*id, u"LinkImpressao"_s).replace(u"&amp;"_s, u"&"_s);
                    r.Situacao = TextoDoFilho(*id, u"StatusNfse"_s);
                }
                // A note found here implies that esp exists too, so its OuterXml can be used
                // without another test. Passing the whole EspelhoNfse gives LerDocumento the root
                // name by which it recognises a mirror.
                if (const TVIVoXmlNode *dados = nfse ? nfse->Childrens().FindAnyNs(u"DadosNfse"_s) : nullptr) {
                    r.NumeroRps = TextoDoFilho(*dados, u"RpsNumero"_s);
                    TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByRps(r.NumeroRps), esp->OuterXml());
                    SalvarXmlNfse(nota);
                } else if (r.Erros.isEmpty()) {
                    r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
                }
            } else {
                // Only a reply with the note's data is a note.
                const TVIVoXmlNode *dados = raiz->Childrens().FindAnyNs(u"DadosNota"_s);
                if (!dados) {
                    if (r.Erros.isEmpty())
                        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
                } else {
                    r.Situacao = TextoDoFilho(*dados, u"StatusNFe"_s);
                    r.NumeroNota = TextoDoFilho(*dados, u"nota"_s);
                    r.CodigoVerificacao = r.Protocolo = TextoDoFilho(*dados, u"autenticidade"_s);
                    r.Link = TextoDoFilho(*dados, u"LinkImpressao"_s).replace(u"&amp;"_s, u"&"_s);
                    r.NumeroRps = TextoDoFilho(*dados, u"num_rps"_s);
                    // Without an RPS number there is nothing to search by, so a null entry is
                    // passed in place of the result of a search for an empty number.
                    TNotaFiscal &nota = CarregarXmlNfse(r.NumeroRps.isEmpty() ? nullptr : NotasOuFalha().FindByRps(r.NumeroRps),
                                                        raiz->OuterXml());
                    SalvarXmlNfse(nota);
                }
            }
        } catch (const std::exception &e) {
            r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        }
    }
    r.Sucesso = r.Erros.isEmpty();
}

// The number is required in all versions; 103 identifies the reason by a code, the others by a
// text. As in the query, only the first missing item is reported and nothing is written after an
// error.
void TVIVoNFSeProviderSigISS::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (m_versao != 103 && c.MotCancelamento.trimmed().isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    else if (m_versao == 103 && c.CodCancelamento.trimmed().isEmpty())
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    const auto &e = Configuracoes().Geral().Emitente;
    auto x = [](const QString &v) { return EscaparValor(v.trimmed()); };
    // The pieces common to the three forms are prepared once, already escaped; the branches below
    // differ in their grouping and order.
    const QString login = u"<ccm>"_s + x(e.InscMun) + u"</ccm><cnpj>"_s + x(e.CNPJ) + u"</cnpj>"_s;
    const QString senha = u"<senha>"_s + x(e.WSSenha()) + u"</senha>"_s;
    const QString nota = u"<nota>"_s + x(c.NumeroNFSe) + u"</nota>"_s;
    const QString email = u"<email>"_s + x(c.email) + u"</email>"_s;
    // The reason is escaped without trimming, unlike the other values; blanks were ignored only
    // when testing whether it was given.
    const QString motivo = u"<motivo>"_s + EscaparValor(c.MotCancelamento) + u"</motivo>"_s;
    // Version 103 uses one group with the user and the cancellation code, and sends no reason
    // text. Version 101 separates the login in DadosPrestador from the note in
    // DescricaoCancelaNota. The remaining form puts both in a single DadosCancelaNota.
    if (m_versao == 103)
        r.ArquivoEnvio = u"<CancelarNota xmlns=\""_s + EscaparValor(nameSpace103()) + u"\"><DescricaoCancelaNota>"_s + login +
                         u"<cpf>"_s + x(e.WSUser) + u"</cpf>"_s + senha + nota + u"<cod_cancelamento>"_s +
                         x(c.CodCancelamento) + u"</cod_cancelamento>"_s + email + u"</DescricaoCancelaNota></CancelarNota>"_s;
    else if (m_versao == 101)
        r.ArquivoEnvio = u"<CancelarNota xmlns=\"urn:sigiss_ws\"><DadosPrestador>"_s + login + senha +
                         u"</DadosPrestador><DescricaoCancelaNota>"_s + nota + motivo + email +
                         u"</DescricaoCancelaNota></CancelarNota>"_s;
    else
        r.ArquivoEnvio = u"<CancelarNota xmlns=\"urn:sigiss_ws\"><DadosCancelaNota>"_s + login + senha + nota + motivo +
                         email + u"</DadosCancelaNota></CancelarNota>"_s;
}

// The same RetornoNota as emission confirms a cancellation, so a Resultado other than "1" fails
// here too. Its absence, when the server sent no error, is reported as X209.
void TVIVoNFSeProviderSigISS::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r)) {
        if (raiz->Childrens().FindAnyNs(u"RetornoNota"_s))
            lerRetornoNota(*raiz, r, false);
        else if (r.Erros.isEmpty())
            r.Erro(u"X209"_s, u"Retorno do Cancelamento não encontrado."_s);
    }
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
