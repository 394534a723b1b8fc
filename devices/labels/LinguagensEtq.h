/*
 * Declares one driver class per label language, all answering the same set of commands from
 * TVIVoETQClass with the bytes of their own language. Two macros hold the repeated override
 * declarations. PPLA stands alone, EPL2 and TSPL share a base that takes its differences from a
 * table of data, and EscLabel derives from the ZPL II driver and replaces only the pieces that
 * differ. The methods return command bytes and leave queueing and sending to TVIVoETQ, which
 * treats an empty result as nothing to add.
 */
#pragma once

// The label languages; callers reach them through CriarDriverEtq.

#include "devices/labels/TVIVoETQClass.h"

namespace vx::devices::Internal {

// The drawing operations every language gives, and with them the pieces
// of the start and end blocks.
#define VX_ETQ_CAMPOS                                                                                             \
    QByteArray ComandoImprimirTexto(TVIVoETQOrientacao aOrientacao, const QString &aFonte, int aMultHorizontal,        \
                                    int aMultVertical, int aVertical, int aHorizontal, const QByteArray &aTexto,       \
                                    int aSubFonte, bool aImprimirReverso) override;                                    \
    QByteArray ComandoImprimirBarras(TVIVoETQOrientacao aOrientacao, const QByteArray &aTipoBarras, int aBarraLarga,   \
                                     int aBarraFina, int aVertical, int aHorizontal, const QByteArray &aTexto,         \
                                     int aAlturaBarras, TVIVoETQBarraExibeCodigo aExibeCodigo) const override;         \
    QByteArray ComandoImprimirQRCode(int aVertical, int aHorizontal, const QByteArray &aTexto, int aLarguraModulo,     \
                                     int aErrorLevel, int aTipo) const override;                                       \
    QByteArray ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) const override;         \
    QByteArray ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura, int aEspVertical,       \
                                    int aEspHorizontal, int aCanto) const override;                                    \
    QByteArray ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal, const QString &aNomeImagem)      \
        const override;                                                                                                \
    QByteArray ComandoCarregarImagem(const QByteArray &aStream, QString &aNomeImagem, bool aFlipped,                   \
                                     const QString &aTipo) const override;                                             \
    QByteArray ComandoApagarImagem(const QString &nomeImagem) const override;

// The block for languages that write their start and end commands by hand. It ends with the
// drawing operations, so a class uses this macro or VX_ETQ_CAMPOS, not both. The inner macro is
// expanded where this one is used, so both must stay defined until the last class that needs them.
#define VX_ETQ_BLOCO_COMUM                                                                                             \
    QByteArray ComandoAbertura() const override;                                                                       \
    QByteArray ComandoGuilhotina() const override;                                                                     \
    QByteArray ComandoTemperatura() const override;                                                                    \
    QByteArray ComandoPaginaDeCodigo() const override;                                                                 \
    QByteArray ComandoVelocidade() const override;                                                                     \
    QByteArray ComandoLimparMemoria() const override;                                                                  \
    QByteArray ComandoCopias(int numCopias) const override;                                                            \
    QByteArray ConverterTipoBarras(TVIVoTipoCodBarra tipo) const override;                                             \
    VX_ETQ_CAMPOS

// Takes nothing from a Perfil and declares its own units, resolution and label ending.
// ComandoImprimirTexto is the one drawing operation without const, which lets it update m_reverso;
// a newly created driver starts with that flag off.
class TVIVoETQPpla : public TVIVoETQClass
{
public:
    explicit TVIVoETQPpla(TVIVoETQ &owner);
    VX_ETQ_BLOCO_COMUM
    QByteArray ComandoUnidade() const override;
    QByteArray ComandoResolucao() const override;
    // Gets the whole job in one piece, its commands already joined with CR LF, as the last step
    // before the bytes are sent or turned into Base64. What it returns is what goes out.
    QByteArray TratarComandoAntesDeEnviar(const QByteArray &aCmd) const override;
    QByteArray ComandoImprimir() const override;
    QByteArray ComandoAvancarEtiqueta(int aAvancoEtq) const override;
    // Asked once for each finished label, with the copies and feed held back by TVIVoETQ until the
    // next label starts or the job closes.
    QByteArray ComandosFinalizarEtiqueta(int numCopias, int aAvancoEtq) const override;

private:
    int unidadesDaImpressora(int v) const;
    QByteArray posicao(int vertical, int horizontal) const;
    // The reverse mode the printer was last told about; it outlives a label.
    bool m_reverso = false;
};

// EPL2 and TSPL: line languages with quoted texts and the same checks of
// bar widths; what differs is the data of a Perfil.
class TVIVoETQLinhas : public TVIVoETQClass
{
public:
    // Plain data with raw pointers, so nothing is owned or copied here: the texts have to outlive
    // the driver, as string literals do. A null pointer turns into an empty QByteArray when a
    // method returns it.
    struct Perfil
    {
        const char *nome;
        int limiteCopias;
        // the start and end blocks: commands, or the prefix of their value
        const char *abertura, *backOn, *backOff, *comCorte, *semCorte, *temperatura, *pagina, *origemTopo,
            *origemOutra, *velocidade, *limpar, *copias;
        // Indexed by the number of TVIVoETQOrientacao, so the order is normal, 270, 180, 90, not
        // rising angles. Another order would turn the texts the wrong way without an error.
        const char *rotacoes[4];
        char fonteMaxima;
        char fontePadrao;
        const char *tiposDeBarraFina; // types held to a narrow bar of 2-4
        const char *tipoBarraFinaTres; // the one held to 3-4
        // Indexed by the number of TVIVoTipoCodBarra. A null or empty entry marks a type the
        // language lacks, and TVIVoETQ::ImprimirBarras then throws instead of queueing a command.
        const char *codigosBarras[11];
        // As many entries as there are code pages in the switch of TVIVoETQ::ConverterTexto; a new
        // page there needs room here too.
        const char *paginas[7];
        int velocidadeMaxima;
        int temperaturaMaxima;
        int nomeImagem;
    };
    TVIVoETQLinhas(TVIVoETQ &owner, const Perfil &perfil);
    QByteArray ComandoAbertura() const override { return m_perfil.abertura; }
    QByteArray ComandoBackFeed() const override;
    // Reads the flag at the moment of the call, so changing Guilhotina does not alter commands
    // already queued.
    QByteArray ComandoGuilhotina() const override { return Guilhotina ? m_perfil.comCorte : m_perfil.semCorte; }
    QByteArray ComandoTemperatura() const override;
    QByteArray ComandoPaginaDeCodigo() const override;
    QByteArray ComandoOrigemCoordenadas() const override;
    QByteArray ComandoVelocidade() const override;
    QByteArray ComandoLimparMemoria() const override { return m_perfil.limpar; }
    QByteArray ComandoCopias(int numCopias) const override;
    // The index is not checked, so a value added to TVIVoTipoCodBarra needs a new entry in the
    // table of each Perfil.
    QByteArray ConverterTipoBarras(TVIVoTipoCodBarra tipo) const override { return m_perfil.codigosBarras[int(tipo)]; }

protected:
    QByteArray ponto(int vertical, int horizontal) const;
    QByteArray rotacao(TVIVoETQOrientacao o) const { return m_perfil.rotacoes[int(o)]; }
    char fonte(const QString &aFonte) const;
    // Takes the narrow bar before the wide one, while ComandoImprimirBarras receives the wide one
    // first. Both are int, so a swap would compile unnoticed.
    QByteArray larguras(const QByteArray &tipo, int aBarraFina, int aBarraLarga) const;
    // The larger of the two sizes in dots, but at least 1: sizes that convert to 3 and 8 dots give
    // 8, and two that convert to 0 still give a line one dot thick.
    int espessura(int a, int b) const { return std::max({dots(a), dots(b), 1}); }
    // The text between double quotes; one that is already a well-formed
    // quoted string goes as it stands.
    QByteArray aspas(const QByteArray &texto) const;
    // How a quote inside a text is written and recognised differs between the languages, so these
    // two rules are left to the subclasses while the quoting itself is shared.
    virtual QByteArray escaparAspas(const QByteArray &texto) const = 0;
    virtual bool bemFormado(const QByteArray &interior) const = 0;
    // A picture is found again only under the name it was stored with, so uploading, printing and
    // deleting have to shorten the name in the same way.
    QString reduzido(const QString &nome) const { return NomeReduzido(nome, m_perfil.nomeImagem); }
    // The reduced name of a picture to upload, after checking it is a monochrome PCX.
    QString nomeDoPcx(const QByteArray &stream, const QString &nome, const QString &tipo) const;

    // A reference, not a copy: the Perfil given to the constructor must live longer than the
    // driver, so a temporary would leave it dangling.
    const Perfil &m_perfil;
};

// Declares a language made of its drawing operations and its two quoting rules; the rest comes
// from TVIVoETQLinhas. The constructor takes only the owner, so its definition has to choose the
// Perfil.
#define VX_ETQ_LINGUAGEM_DE_LINHAS(Classe)                                                                    \
    class Classe : public TVIVoETQLinhas                                                                        \
    {                                                                                                            \
    public:                                                                                                      \
        explicit Classe(TVIVoETQ &owner);                                                                        \
        VX_ETQ_CAMPOS                                                                                            \
                                                                                                                 \
    protected:                                                                                                   \
        QByteArray escaparAspas(const QByteArray &texto) const override;                                         \
        bool bemFormado(const QByteArray &interior) const override;                                              \
    };

VX_ETQ_LINGUAGEM_DE_LINHAS(TVIVoETQEpl2)
VX_ETQ_LINGUAGEM_DE_LINHAS(TVIVoETQTspl)
#undef VX_ETQ_LINGUAGEM_DE_LINHAS

class TVIVoETQZplII : public TVIVoETQClass
{
public:
    // The virtual methods further down return small pieces of a command, such as position, font or
    // box. A derived language can replace one piece and keep the inherited drawing operations.
    explicit TVIVoETQZplII(TVIVoETQ &owner);
    VX_ETQ_BLOCO_COMUM
    QByteArray ComandoBackFeed() const override;
    QByteArray ComandoOrigemCoordenadas() const override;
    QByteArray TratarComandoAntesDeEnviar(const QByteArray &aCmd) const override;
    QByteArray ComandoImprimir() const override;
    QByteArray ComandoAvancarEtiqueta(int aAvancoEtq) const override;
    QByteArray ComandoGravaRFIDHexaDecimal(const QString &aValue) const override;
    QByteArray ComandoGravaRFIDASCII(const QString &aValue) const override;

    virtual QByteArray ConverterPaginaDeCodigo(TVIVoETQPaginaCodigo pagina) const;
    virtual QByteArray ComandoLarguraBarras(int aBarraFina, int aBarraLarga, int aAlturaBarras) const;
    virtual QByteArray ComandoCoordenadas(int aVertical, int aHorizontal) const;
    virtual QByteArray ComandoReverso(bool aImprimirReverso) const;
    virtual QByteArray ComandoFonteZPL(const QString &aFonte, int aMultVertical, TVIVoETQOrientacao aOrientacao,
                                       int aMultHorizontal) const;
    // Empty here, while the derived EscLabel overrides it. The colours set through
    // TVIVoETQ::DefinirCor are kept in the driver whatever the language.
    virtual QByteArray ComandoCor() const { return {}; }
    virtual QByteArray ComandoTipoBarras(const QByteArray &aTipo, TVIVoETQOrientacao aOrientacao, int aAlturaBarras,
                                         TVIVoETQBarraExibeCodigo aExibeCodigo) const;
    virtual QByteArray ComandoCaixa(int aAltura, int aLargura, int aEspessura, int aArredondamento) const;
    virtual QByteArray CalcularCRC(const QByteArray &dados) const;

    // In ZPL, R: is volatile memory and E: is flash that survives a power cut. LimparMemoria
    // should be the same when a picture is uploaded, printed and deleted, or it is looked for on
    // the other drive.
    QByteArray MemoriaImagem() const { return LimparMemoria ? "R:" : "E:"; }
    // "LOGO" with "BMP" gives "LOGO.GRF"; the type becomes the extension.
    static QString NomeImagem(const QString &nome, QString &tipo);
    static QByteArray FormatarTexto(const QByteArray &texto);
};

// Inherits the drawing operations of ZPL II and changes mostly the start block, the code page, the
// colours and the picture upload.
class TVIVoETQEscLabel : public TVIVoETQZplII
{
public:
    explicit TVIVoETQEscLabel(TVIVoETQ &owner);
    QByteArray ComandoDeteccao() const override;
    QByteArray ComandoDimensoes() const override;
    // An empty answer takes the inherited temperature command out for this language.
    QByteArray ComandoTemperatura() const override { return {}; }
    QByteArray ComandoResolucao() const override;
    QByteArray ComandoVelocidade() const override;
    QByteArray ConverterPaginaDeCodigo(TVIVoETQPaginaCodigo pagina) const override;
    QByteArray ComandoCor() const override;
    // The name is passed by reference and may come back changed, so the caller should print with
    // the name it holds after the upload.
    QByteArray ComandoCarregarImagem(const QByteArray &aStream, QString &aNomeImagem, bool aFlipped,
                                     const QString &aTipo) const override;
    // TVIVoETQ drops empty commands, so asking for an RFID write in this language adds nothing to
    // the job and raises no error.
    QByteArray ComandoGravaRFIDHexaDecimal(const QString &) const override { return {}; }
    QByteArray ComandoGravaRFIDASCII(const QString &) const override { return {}; }
};

#undef VX_ETQ_BLOCO_COMUM
#undef VX_ETQ_CAMPOS

} // namespace vx::devices::Internal
