#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"

#include <QStringList>
#include <QVariant>

namespace vx::dfe {

enum class TpcnFormatoGravacao : std::uint8_t { fgXML, fgTXT };

struct TGeradorOpcoes
{
    QChar DecimalChar = u'.';
    bool SomenteValidar = false;
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int FNivelIdentacao = 0;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha;
};

// The text field writer of the message classes (requests, events, the
// signature block, the processed-document wrappers): the field rules of the tree writer, written
// straight into a string, with the path of open groups in its alerts.
class TGerador
{
public:
    QString ArquivoFormatoXML;
    QString ArquivoFormatoTXT;
    QStringList LayoutArquivoTXT;
    QStringList ListaDeAlertas;
    QString IDNivel;
    TGeradorOpcoes Opcoes;
    QString Prefixo;
    // "|"-lists of group-name beginnings kept out of the level path and of the
    // indentation ("|A|B|").
    QString FIgnorarTagNivel;
    QString FIgnorarTagIdentacao;

    void wGrupo(const QString &tag, const QString &id = {}, bool identar = true);
    void wCampo(TVIVoTipoCampo tipo, const QString &id, const QString &tag, int min, int max, int ocorrencias,
                const QVariant &valor, const QString &descricao = {}, bool parseTextoXml = true,
                const QString &atributo = {});
    void wCampoCNPJCPF(const QString &id1, const QString &id2, const QString &cnpjcpf, bool obrigatorio = true,
                       bool preencheZeros = true);
    void wCampoCNPJ(const QString &id, const QString &cnpj, int cPais, bool obrigatorio = true);
    void wCampoCPF(const QString &id, const QString &cpf, int cPais, bool obrigatorio = true);
    void wAlerta(const QString &id, const QString &tag, const QString &descricao, const QString &alerta);
    void wTexto(const QString &texto) { ArquivoFormatoXML += texto; }
    bool SalvarArquivo(const QString &caminhoArquivo, TpcnFormatoGravacao formato = TpcnFormatoGravacao::fgXML);

    void gtNivel(const QString &id);
    void gtCampo(const QString &tag, const QString &conteudo);
    void gtAjustarRegistros(const QString &id);

    QString TagNivel() const { return m_tagNivel; }

private:
    QString tratar(const QString &text) const;
    QString indent() const;
    QString m_tagNivel;
};

// Text of a reply between two tags; the XML escapes that the layouts use.
QString DecodificarEntidadesXml(const QString &texto);
QString EscaparTextoXml(const QString &texto);

} // namespace vx::dfe
