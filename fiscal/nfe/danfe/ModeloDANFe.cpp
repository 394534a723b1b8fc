// The built-in A4 DANFE over the datasets, in portrait and landscape: stub
// (top or bottom by Parametros poscanhoto), issuer, DANFE and key boxes,
// protocol, recipient, instalments, taxes, carrier and volumes, the item
// grid with its continuation pages, and the additional data. Composed from
// the blocks the banded layouts use; positions are 96-dpi pixels designed
// for the 740 of the portrait's width and spread over the landscape's.
#include "fiscal/nfe/danfe/ModelosFR.h"

#include "fiscal/nfe/danfe/BlocosDANFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"

#include "core/report/Report.h"

namespace vx::nfe::modelos {

using namespace Qt::StringLiterals;
using namespace vx::nfe::blocos;
using vx::report::Band;
using vx::report::BandKind;
using vx::report::Context;

namespace {

// Builds the report once and is then thrown away: both callers create a temporary Montagem, call
// montar() and let it die, while the report prints later. Callbacks left in the report must
// therefore capture what they need by value and never this object. Three settings steer the
// layout: the orientation, the GTIN column, and m_marcas, whose null or non-null value chooses
// between the built-in look and the banded one.
class Montagem
{
public:
    // `exibeEAN`: the GTIN column of the landscape item grid.
    // `marcas`: the banded layout's marks of the document's state, in place
    // of the template marks (the message over the items).
    Montagem(const TVIVoNFeFRClass &dm, vx::report::Report &relatorio, bool paisagem, bool exibeEAN = false,
             const TMarcasDANFe *marcas = nullptr)
        : dm(dm), f(TFonte()), m_paisagem(paisagem), m_exibeEAN(exibeEAN), m_marcas(marcas), r(relatorio)
    {
        // The page setup is read here once, so the report must already have its final size and
        // margins. Margins changed afterwards would not move anything laid out from L.
        const vx::report::Margins m = r.page().margins();
        // With the default margins a portrait page has 210 - 6 - 5.1 = 198.9 mm, about 751 pixels,
        // so L becomes 749. A landscape page has 285.9 mm, about 1080 pixels, so L becomes 1078.
        // The 2 pixels taken off keep the right-hand frame lines inside the printable width.
        L = std::floor(px(r.page().sizeMm().width() - m.left - m.right)) - 2;
        // Landscape boxes keep a column at their left for the rotated title.
        m_inicio = paisagem ? 32 : 0;
    }

    // The A4 page the built-in layouts use before the component's margins apply.
    static vx::report::PageSetup pagina(const TVIVoDFeReport &o, bool paisagem)
    {
        // Static, because the page is needed before there is a report to hand to the constructor.
        const auto orientacao = paisagem ? vx::report::PageSetup::Orientation::Landscape
                                         : vx::report::PageSetup::Orientation::Portrait;
        // Zero and negative margins both mean "not set" and take the default, so a margin of
        // exactly 0 cannot be asked for through the component.
        auto valor = [](double v, double padrao) { return v > 0 ? v : padrao; };
        return vx::report::PageSetup::a4(orientacao).setMargins(valor(o.MargemEsquerda, 6), valor(o.MargemSuperior, 8),
                                                               valor(o.MargemDireita, 5.1),
                                                               valor(o.MargemInferior, 8));
    }

    // The order of these calls is the order in which the bands join the report: the top stub comes
    // before the header, and the item grid before the additional data that follows it. The side
    // strip has to be last, since it walks the bands that exist at that moment and narrows them; a
    // band added after it would run underneath the stub on page 1.
    void montar()
    {
        // In portrait "0" puts the stub at the top, "1" at the bottom, and other values give none.
        // In landscape a non-empty value gives the side strip, on the right for "1" and on the
        // left otherwise.
        const QString pos = t("Parametros", "poscanhoto");
        if (!m_paisagem && pos == u"0")
            canhoto(BandKind::PageHeader);
        cabecalho();
        destinatario();
        duplicatas();
        pagamentos();
        imposto();
        transportador();
        itens();
        adicionais();
        if (!m_paisagem && pos == u"1")
            canhoto(BandKind::PageFooter);
        marcas();
        if (m_paisagem && !pos.isEmpty())
            faixaDoCanhoto(pos == u"1");
    }

private:
    // Shorthands for the dataset readers; without a row number they read the first row, which
    // suits the single-row datasets.
    QString t(const char *ds, const char *campo, int linha = 0) const { return texto(dm, ds, campo, linha); }
    QString m(const char *ds, const char *campo, int linha = 0) const { return moeda(dm, ds, campo, linha); }
    // A design position of the portrait spread over this page's width.
    double x(double portrait) const { return portrait * L / 740; }
    // The same for the cells of a box, after its title column.
    double xc(double portrait) const { return m_inicio + portrait * (L - m_inicio) / 740; }
    // Sets just the top and the width; the row height keeps the default of TGeometriaCaixa, which
    // titulo() reads too, so that a rotated title matches the rows beside it.
    TGeometriaCaixa geometria(double topo) const
    {
        TGeometriaCaixa g;
        g.topo = topo;
        g.largura = L;
        return g;
    }
    TCelula cel(const QString &legenda, double de, double ate, const QString &valor,
                Qt::Alignment a = Qt::AlignLeft, const QString &nome = {}) const
    {
        // A cell that ends at 740 takes L itself instead of a computed position, so the last cell
        // of a row closes exactly on the frame without a rounding gap.
        return TCelula{legenda, xc(de), ate >= 740 ? L : xc(ate), valor, a, nome};
    }

    // The title of a box: above it, or (landscape) rotated in its left column
    // beside the `linhas` rows of the frame. Returns the frame's top.
    double titulo(Band &b, double topo, const QString &texto, int linhas)
    {
        if (!m_paisagem)
            return tituloDeCaixa(b, f, topo, texto) + 1;
        const double altura = linhas * geometria(0).alturaLinha + 1;
        b.addLabel({1, topo + 1, 30, altura - 2}, texto)
            .setFont(f.titulo())
            .setRotation(90)
            .setAlignment(Qt::AlignCenter)
            .setName(u"Titulo"_s + QString(texto).remove(u' ').remove(u'\n'));
        // Spaces and line breaks are stripped from the control's name, so the break that the
        // landscape wording needs does not end up in it.
        return topo;
    }

    // The portrait stub. The dashed cut line lies on the side facing the rest of the page: at 66,
    // under the cells, for the top stub, and at 6, above cells that start at 12, for the bottom
    // one. Both fit the same band height of 72.
    void canhoto(BandKind tipo)
    {
        Band &b = r.addBand(tipo, u"Canhoto"_s, 72);
        b.setFirstPageOnly();
        const QString recebemos = u"RECEBEMOS DE "_s + t("Emitente", "XNome") +
                                  u" OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO"_s;
        const double topo = tipo == BandKind::PageFooter ? 12 : 0;
        caixaDeCelulas(b, f, geometria(topo),
                       {{cel(recebemos, 0, 600, t("Parametros", "ResumoCanhoto"), Qt::AlignLeft, u"ResumoCanhoto"_s),
                         cel(u"NF-e"_s, 600, 740, u"Nº "_s + t("Identificacao", "NNF") + u" Série "_s +
                                                    t("Identificacao", "Serie"),
                             Qt::AlignHCenter, u"CanhotoNumero"_s)},
                        {cel(u"DATA DE RECEBIMENTO"_s, 0, 160, {}),
                         cel(u"IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"_s, 160, 740, {})}});
        const double linha = tipo == BandKind::PageFooter ? 6 : 66;
        b.addLine({0, linha}, {L, linha}).setStyle(Qt::DashLine);
    }

    // Three boxes 116 high stand side by side with their edges at x(276) and x(429), and two rows
    // of cells follow from 116 to the band's end. As a page header the band repeats, so
    // continuation pages carry the issuer, key and sheet number as well.
    void cabecalho()
    {
        Band &b = r.addBand(BandKind::PageHeader, u"Cabecalho"_s, 180);
        const double wEmit = x(276), wDanfe = x(153);
        b.addBox({0, 0, wEmit, 116});
        vx::report::ImageControl &logo = b.addImage({4, 4, 80, 60});
        logo.setName(u"ImgLogo"_s);
        // The image control is added whether or not there is a logo. When the load does not
        // succeed, the issuer's texts start at 4 instead of 88 (the logo's 4 + 80 and a gap of 4)
        // and use the whole box.
        const bool temLogo = logo.loadData(dm.DataSet(u"Parametros"_s)->Valor(u"LogoCarregado"_s).toByteArray());
        const double xTexto = temLogo ? 88 : 4;
        b.addMemo({xTexto, 4, wEmit - xTexto - 4, 30}, t("Emitente", "XNome"))
            .setFont(f.fonte(TClasse::RazaoSocial, u"Times New Roman"_s, 10, true))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
            .setName(u"EmitenteNome"_s);
        b.addMemo({xTexto, 40, wEmit - xTexto - 4, 70}, t("Emitente", "DADOS_ENDERECO"))
            .setFont(f.valor())
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
            .setName(u"EmitenteEndereco"_s);

        b.addBox({wEmit, 0, wDanfe, 116});
        const double xd = wEmit + 4, wd = wDanfe - 8;
        b.addLabel({xd, 2, wd, 20}, u"DANFE"_s).setFont(fonte(12, true)).setAlignment(Qt::AlignHCenter);
        b.addMemo({xd, 22, wd, 22}, u"DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA"_s)
            .setFont(fonte(6))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        b.addLabel({xd, 46, wd * 0.7, 22}, u"0 - ENTRADA\n1 - SAÍDA"_s).setFont(fonte(6));
        b.addBox({xd + wd * 0.75, 48, 18, 18});
        b.addLabel({xd + wd * 0.75, 50, 18, 16}, t("Identificacao", "TpNF"))
            .setFont(fonte(10, true))
            .setAlignment(Qt::AlignHCenter)
            .setName(u"TipoNF"_s);
        b.addLabel({xd, 70, wd, 14}, u"Nº "_s + t("Identificacao", "NNF"))
            .setFont(fonte(9, true))
            .setAlignment(Qt::AlignHCenter)
            .setName(u"NumeroNF"_s);
        b.addLabel({xd, 84, wd, 14}, u"SÉRIE "_s + t("Identificacao", "Serie")).setFont(fonte(9, true)).setAlignment(Qt::AlignHCenter);
        // A callback instead of a fixed text, because the page number and the page count are known
        // only while the report prints.
        b.addLabel({xd, 98, wd, 14}, [](const Context &c) {
             return u"FOLHA %1/%2"_s.arg(c.page()).arg(c.pageCount());
         }).setFont(fonte(8)).setAlignment(Qt::AlignHCenter).setName(u"Folha"_s);

        // The left edge of the key box is the sum of the two widths, not a position of its own, so
        // it follows when either of them changes.
        const double xChave = wEmit + wDanfe;
        if (!m_paisagem) {
            caixaChave(b, f, QPointF(xChave, 0), t("Identificacao", "Id"));
        } else {
            // The landscape's key box spans its whole room, so the bars keep
            // clear of its sides also when page 1 narrows it beside the stub.
            const double w = L - xChave;
            b.addLine({xChave, 40}, {L, 40});
            b.addLine({xChave, 66}, {L, 66});
            codigoDeBarras(b, QRectF(xChave + 4, 3, w - 8, 35), t("Identificacao", "Id"), u"CodigoBarrasChave"_s);
            b.addLabel({xChave + 3, 41, w - 6, 9}, u"CHAVE DE ACESSO"_s).setFont(f.legenda());
            b.addLabel({xChave + 3, 51, w - 6, 14}, t("Identificacao", "Chave"))
                .setFont(fonte(8, true))
                .setAlignment(Qt::AlignHCenter)
                .setName(u"ChaveAcesso"_s);
        }
        b.addBox({xChave, 0, L - xChave, 116});
        // With marks given, the contingency key comes from them and the dataset's value is not
        // consulted, even when the marks leave it empty.
        const QString idContingencia = m_marcas ? m_marcas->chaveContingencia : t("Parametros", "Contingencia_ID");
        // The room between 80 and 114 holds either the second barcode or the consultation text,
        // never both. A contingency key wins; without one, the text appears unless the marks
        // switch it off through `autenticidade`.
        if (!idContingencia.isEmpty())
            codigoDeBarras(b, QRectF(xChave + 80, 81, 144, 33), idContingencia, u"CodigoBarrasContingencia"_s);
        else if (!m_marcas || m_marcas->autenticidade)
            b.addMemo({xChave + 6, 80, L - xChave - 12, 34}, t("Parametros", "ConsultaAutenticidade"))
                .setFont(f.fonte(TClasse::Autenticidade, u"Arial"_s, 7))
                .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
                .setName(u"ConsultaAutenticidade"_s);

        QString descricao = t("Parametros", "Contingencia_Descricao");
        QString protocolo = t("Parametros", "Contingencia_Valor");
        if (m_marcas) {
            // Drawn after the key barcode, so that it stands over it.
            if (!m_marcas->textoStatus.isEmpty())
                b.addLabel({xChave + 4, 9, L - xChave - 8, 24}, m_marcas->textoStatus)
                    .setFont(fonte(14, true))
                    .setColor(Qt::red)
                    .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
                    .setName(u"rllXmotivo"_s);
            // With marks, both the caption and the value read from the dataset are replaced. A
            // protocol that is not to be shown leaves the cell standing empty, so the row keeps
            // its layout.
            descricao = m_marcas->protocoloVisivel ? m_marcas->legendaProtocolo : QString();
            protocolo = m_marcas->protocoloVisivel ? m_marcas->protocolo : QString();
        }
        caixaDeCelulas(b, f, geometria(116),
                       {{cel(u"NATUREZA DA OPERAÇÃO"_s, 0, 429, t("Identificacao", "NatOp"), Qt::AlignLeft,
                             u"NatOp"_s),
                         cel(descricao, 429, 740, protocolo, Qt::AlignHCenter, u"Memo25"_s)},
                        {cel(u"INSCRIÇÃO ESTADUAL"_s, 0, 247, t("Emitente", "IE")),
                         cel(u"INSCRIÇÃO ESTADUAL DO SUBST. TRIB."_s, 247, 493, t("Emitente", "IEST")),
                         cel(u"CNPJ / CPF"_s, 493, 740, t("Emitente", "CNPJ"), Qt::AlignHCenter)}});
    }

    // Three rows of cells; the count handed to titulo() has to stay in step with them.
    void destinatario()
    {
        Band &b = r.addBand(BandKind::Title, u"Destinatario"_s, 112);
        const double topo = titulo(b, 0, m_paisagem ? u"DESTINATÁRIO\n/ REMETENTE"_s : u"DESTINATÁRIO / REMETENTE"_s, 3);
        // Street and number are joined by a comma, and the complement follows after a space only
        // when there is one, which avoids a trailing space: "Rua A, 10" or "Rua A, 10 Sala 2".
        const QString endereco = t("Destinatario", "XLgr") + u", "_s + t("Destinatario", "Nro") +
                                 (t("Destinatario", "XCpl").isEmpty() ? QString() : u" "_s + t("Destinatario", "XCpl"));
        caixaDeCelulas(b, f, geometria(topo),
                       {{cel(u"NOME / RAZÃO SOCIAL"_s, 0, 470, t("Destinatario", "XNome"), Qt::AlignLeft,
                             u"DestNome"_s),
                         cel(u"CNPJ / CPF"_s, 470, 630, t("Destinatario", "CNPJCPF"), Qt::AlignHCenter,
                             u"DestCNPJ"_s),
                         cel(u"DATA DA EMISSÃO"_s, 630, 740, t("Identificacao", "DEmi"), Qt::AlignHCenter)},
                        {cel(u"ENDEREÇO"_s, 0, 390, endereco),
                         cel(u"BAIRRO / DISTRITO"_s, 390, 540, t("Destinatario", "XBairro")),
                         cel(u"CEP"_s, 540, 630, t("Destinatario", "CEP"), Qt::AlignHCenter),
                         cel(u"DATA DA SAÍDA"_s, 630, 740, t("Identificacao", "DSaiEnt"), Qt::AlignHCenter)},
                        {cel(u"MUNICÍPIO"_s, 0, 330, t("Destinatario", "XMun"), Qt::AlignLeft, u"DestMunicipio"_s),
                         cel(u"FONE / FAX"_s, 330, 450, t("Destinatario", "Fone")),
                         cel(u"UF"_s, 450, 490, t("Destinatario", "UF"), Qt::AlignHCenter),
                         cel(u"INSCRIÇÃO ESTADUAL"_s, 490, 630, t("Destinatario", "IE")),
                         cel(u"HORA DA SAÍDA"_s, 630, 740, t("Identificacao", "HoraSaida"), Qt::AlignHCenter)}});
    }

    // Adds no band at all when there are no instalments, so the boxes below move up. The band
    // height of 230 is provisional: grade() replaces it with the height the grid really takes.
    void duplicatas()
    {
        const int n = linhas(dm, "Duplicatas");
        if (n == 0)
            return;
        Band &b = r.addBand(BandKind::Title, u"Duplicatas"_s, 230);
        TGradeSlots g;
        g.nome = u"Dup"_s;
        g.largura = L;
        if (m_marcas) {
            colunaDeTitulo(g, 5);
        } else {
            tituloDeCaixa(b, f, 0, u"FATURA / DUPLICATAS"_s);
            // The dividers are the inner borders only, so the number of columns is one more than
            // their count: four dividers give five columns in landscape, three give four in
            // portrait.
            g.divisores = m_paisagem ? QList<double>{L / 5, 2 * L / 5, 3 * L / 5, 4 * L / 5}
                                     : QList<double>{x(185), x(370), x(555)};
        }
        // Offset and width of each part inside one slot. The last part ends at 125 + 55 = 180,
        // which must stay below the slot width, about 187 in portrait and 209 in the banded
        // landscape with the default margins.
        g.partes = {{u"Nº"_s, 3, 66, Qt::AlignLeft},
                    {u"VENC."_s, 70, 53, Qt::AlignRight},
                    {u"VALOR"_s, 125, 55, Qt::AlignRight}};
        grade(b, g, n, [this](int i) {
            return QStringList{t("Duplicatas", "NDup", i), t("Duplicatas", "DVenc", i), m("Duplicatas", "VDup", i)};
        });
        // Up to five entries fill a single row of the five columns, and the frame is then too low
        // for the whole word turned by 90 degrees, hence the short form. The sixth entry opens a
        // second row and makes room for it.
        if (m_marcas)
            tituloDaGrade(b, g, n, n < 6 ? u"DUPL"_s : u"DUPLICATA"_s, u"rllFatura"_s);
    }

    // The banded landscape's grids: five columns right of the title column.
    void colunaDeTitulo(TGradeSlots &g, int colunas) const
    {
        g.esquerda = m_inicio;
        g.topo = 1;
        g.passo = 12;
        const double w = (L - m_inicio) / colunas;
        g.divisores.clear();
        for (int c = 1; c < colunas; ++c)
            g.divisores << m_inicio + c * w;
    }

    // The rotated title of a grid, centred on the frame of its first band.
    void tituloDaGrade(Band &b, const TGradeSlots &g, int n, const QString &texto, const QString &nome)
    {
        const int colunas = int(g.divisores.size()) + 1;
        // Rows are the entries divided by the columns, rounded up: 12 entries in 5 columns give
        // (12 + 4) / 5 = 3. The cap keeps the title within the first band when the rest of the
        // grid goes on in continuation bands.
        const int linhas = std::min(std::max(1, (n + colunas - 1) / colunas), g.linhasNaPrimeira);
        // One step more than the rows, plus the closing line: a single row at a step of 12 gives
        // 25, two rows give 37.
        const double altura = g.passo * (linhas + 1) + 1;
        b.addLabel({1, g.topo + 1, 30, altura - 2}, texto)
            .setFont(f.titulo())
            .setRotation(90)
            .setAlignment(Qt::AlignCenter)
            .setName(nome);
    }

    // A grid of numbered entries that continues in bands of its own (named
    // after the first) as long as it has rows.
    void grade(Band &b, const TGradeSlots &g, int n, const std::function<QStringList(int)> &textos)
    {
        int continuacoes = 0;
        const QString nome = b.name();
        const double altura = gradeDeSlots(b, f, fonte(7), g, n, textos, [&](double altura) -> Band & {
            return r.addBand(BandKind::Title, nome + u"Continuacao%1"_s.arg(++continuacoes), altura);
        });
        b.setHeight(altura);
    }

    // The payments as a grid (when the component shows them in a box).
    void pagamentos()
    {
        const int n = linhas(dm, "Pagamento");
        const auto *danfe = dynamic_cast<const TVIVoNFeDANFEClass *>(&dm.Owner());
        // The display option exists only on TVIVoNFeDANFEClass. If the owner is of another class
        // the cast gives null, the option is not checked, and the grid appears whenever there are
        // payments.
        if (n == 0 || (danfe && danfe->ExibeCampoDePagamento != TpcnInformacoesDePagamento::eipQuadro))
            return;
        Band &b = r.addBand(BandKind::Title, u"Pagamentos"_s, 60);
        TGradeSlots g;
        g.nome = u"Pag"_s;
        g.largura = L;
        const int colunas = m_paisagem ? 5 : 4;
        if (m_marcas) {
            colunaDeTitulo(g, colunas);
        } else {
            tituloDeCaixa(b, f, 0, u"PAGAMENTO"_s);
            for (int c = 1; c < colunas; ++c)
                g.divisores << c * L / colunas;
        }
        // The slot width drives the parts, since the column count differs by orientation. The
        // value takes the last 62 pixels less a margin of 4, and the payment form gets what
        // remains: in a slot of 209.2 the form runs from 3 to 146.2 and the value from 147.2 to
        // 205.2.
        const double w = (L - g.esquerda) / colunas;
        g.partes = {{u"FORMA"_s, 3, w - 66, Qt::AlignLeft}, {u"VALOR"_s, w - 62, 58, Qt::AlignRight}};
        grade(b, g, n, [this](int i) {
            return QStringList{t("Pagamento", "tPag", i).trimmed(), m("Pagamento", "vPag", i)};
        });
        if (m_marcas)
            tituloDaGrade(b, g, n, n < 6 ? u"PAGT"_s : u"PAGAMENTO"_s, u"rllPagamento"_s);
    }

    // The first row has five equal cells of 148, the second six of 123. As 6 * 123 is only 738,
    // the last cell of the second row takes the 2 left over, so both rows close at 740.
    void imposto()
    {
        Band &b = r.addBand(BandKind::Title, u"CalculoImposto"_s, 74);
        const double topo = titulo(b, 0, m_paisagem ? u"CÁLCULO\nDO IMPOSTO"_s : u"CÁLCULO DO IMPOSTO"_s, 2);
        auto v = [this](const char *campo) { return m("CalculoImposto", campo); };
        const Qt::Alignment d = Qt::AlignRight;
        caixaDeCelulas(b, f, geometria(topo),
                       {{cel(u"BASE DE CÁLCULO DO ICMS"_s, 0, 148, v("VBC"), d),
                         cel(u"VALOR DO ICMS"_s, 148, 296, v("VICMS"), d),
                         cel(u"BASE DE CÁLC. ICMS S.T."_s, 296, 444, v("VBCST"), d),
                         cel(u"VALOR DO ICMS SUBST."_s, 444, 592, v("VST"), d),
                         cel(u"VALOR TOTAL DOS PRODUTOS"_s, 592, 740, v("VProd"), d, u"VProd"_s)},
                        {cel(u"VALOR DO FRETE"_s, 0, 123, v("VFrete"), d),
                         cel(u"VALOR DO SEGURO"_s, 123, 246, v("VSeg"), d),
                         cel(u"DESCONTO"_s, 246, 369, v("VDesc"), d),
                         cel(u"OUTRAS DESPESAS"_s, 369, 492, v("VOutro"), d),
                         cel(u"VALOR DO IPI"_s, 492, 615, v("VIPI"), d),
                         cel(u"VALOR TOTAL DA NOTA"_s, 615, 740, v("VNF"), d, u"VNF"_s)}});
    }

    // The box has one line for the volumes however many the document lists, so their quantities
    // and weights are added up, while kind, brand and numbering come from the first volume.
    // Volumes of 2 and 3 units weighing 10.5 and 4.25 gross print as quantity 5 and gross weight
    // 14.75, shown with three decimals.
    void transportador()
    {
        Band &b = r.addBand(BandKind::Title, u"Transportador"_s, 104);
        const double topo = titulo(b, 0, m_paisagem ? u"TRANSPORTADOR\nVOL. TRANSP."_s : u"TRANSPORTADOR / VOLUMES TRANSPORTADOS"_s, 3);
        double qVol = 0, pesoB = 0, pesoL = 0;
        QString esp, marca, nVol;
        for (int i = 0; i < linhas(dm, "Volumes"); ++i) {
            qVol += numero(dm, "Volumes", "QVol", i);
            pesoB += numero(dm, "Volumes", "PesoB", i);
            pesoL += numero(dm, "Volumes", "PesoL", i);
            if (i == 0) {
                esp = t("Volumes", "Esp");
                marca = t("Volumes", "Marca");
                nVol = t("Volumes", "NVol");
            }
        }
        // Tells "no volumes" from "volumes that add up to zero": the first leaves the cells blank,
        // the second prints a zero.
        const bool temVolumes = linhas(dm, "Volumes") > 0;
        auto peso = [&](double p) {
            return temVolumes ? FormatarNumero(vx::Currency::fromDouble(p), 3) : QString();
        };
        caixaDeCelulas(b, f, geometria(topo),
                       {{cel(u"NOME / RAZÃO SOCIAL"_s, 0, 270, t("Transportador", "XNome")),
                         cel(u"FRETE POR CONTA"_s, 270, 390, t("Transportador", "ModFrete")),
                         cel(u"CÓDIGO ANTT"_s, 390, 470, t("Veiculo", "RNTC")),
                         cel(u"PLACA DO VEÍCULO"_s, 470, 560, t("Veiculo", "PLACA")),
                         cel(u"UF"_s, 560, 600, t("Veiculo", "UF"), Qt::AlignHCenter),
                         cel(u"CNPJ / CPF"_s, 600, 740, t("Transportador", "CNPJCPF"), Qt::AlignHCenter)},
                        {cel(u"ENDEREÇO"_s, 0, 390, t("Transportador", "XEnder")),
                         cel(u"MUNICÍPIO"_s, 390, 560, t("Transportador", "XMun")),
                         cel(u"UF"_s, 560, 600, t("Transportador", "UF"), Qt::AlignHCenter),
                         cel(u"INSCRIÇÃO ESTADUAL"_s, 600, 740, t("Transportador", "IE"))},
                        {cel(u"QUANTIDADE"_s, 0, 100,
                             temVolumes ? QString::number(qVol, 'f', 0) : QString(), Qt::AlignRight, u"QVol"_s),
                         cel(u"ESPÉCIE"_s, 100, 250, esp), cel(u"MARCA"_s, 250, 400, marca),
                         cel(u"NUMERAÇÃO"_s, 400, 520, nVol),
                         cel(u"PESO BRUTO"_s, 520, 630, peso(pesoB), Qt::AlignRight),
                         cel(u"PESO LÍQUIDO"_s, 630, 740, peso(pesoL), Qt::AlignRight)}});
    }

    // One column of the item grid, used twice: for its heading and for the cell in each row. The
    // two texts are bare pointers and have to outlive the list, which holds because they point to
    // string literals.
    struct Coluna
    {
        const char *titulo;
        const char *campo;
        double de, ate; // portrait design positions
        Qt::Alignment alinhamento;
    };

    // Chooses the columns first, then builds heading and item bands from the same list, so that
    // their divider lines meet. A new column needs its neighbours' limits adjusted, since nothing
    // checks that the ranges join up.
    void itens()
    {
        QList<Coluna> colunas;
        if (!m_paisagem) {
            colunas = {
                {"CÓDIGO", "CProd", 0, 60, Qt::AlignLeft},
                {"DESCRIÇÃO DO PRODUTO / SERVIÇO", "DescricaoProduto", 60, 260, Qt::AlignLeft},
                {"NCM/SH", "NCM", 260, 300, Qt::AlignHCenter},
                {"CST", "CST", 300, 322, Qt::AlignHCenter},
                {"CFOP", "CFOP", 322, 346, Qt::AlignHCenter},
                {"UN", "Unidade", 346, 370, Qt::AlignHCenter},
                {"QUANT.", "Quantidade", 370, 420, Qt::AlignRight},
                {"VALOR UNIT.", "ValorUnitario", 420, 472, Qt::AlignRight},
                {"VALOR TOTAL", "VProd", 472, 526, Qt::AlignRight},
                {"B.CÁLC. ICMS", "vBC", 526, 578, Qt::AlignRight},
                {"VALOR ICMS", "vICMS", 578, 626, Qt::AlignRight},
                {"VALOR IPI", "vIPI", 626, 672, Qt::AlignRight},
                {"ALÍQ. ICMS", "pICMS", 672, 706, Qt::AlignRight},
                {"ALÍQ. IPI", "pIPI", 706, 740, Qt::AlignRight},
            };
        } else {
            // Landscape: the optional GTIN, the discount (or net) column and
            // the substitution columns, on the landscape's own width.
            const double esquerda = L - 634;
            const double codigo = 60;
            const double gtin = m_exibeEAN ? 70 : 0;
            colunas << Coluna{"CÓDIGO", "CProd", 0, codigo, Qt::AlignLeft};
            if (m_exibeEAN)
                colunas << Coluna{"EAN", "cEAN", codigo, codigo + gtin, Qt::AlignLeft};
            colunas << Coluna{"DESCRIÇÃO DO PRODUTO / SERVIÇO", "DescricaoProduto", codigo + gtin, esquerda,
                              Qt::AlignLeft};
            // With the net total the total column shows the discount and the
            // discount column the net value; a percentage never shows the net.
            const bool percentual = t("Parametros", "Desconto") == u"%";
            // The comparison is exact, accent and capitals included. With it true, the two
            // headings read "VALOR DESCONTO" and "VALOR LÍQUIDO", and the fields below switch to
            // vDesc and ValorLiquido together with them; headings and fields must be changed as a
            // pair.
            const bool liquido = t("Parametros", "TotalLiquido") == u"LÍQUIDO" && !percentual;
            m_tituloTotal = liquido ? "VALOR DESCONTO" : "VALOR TOTAL";
            m_tituloDesconto = percentual ? "PERC.(%) DESCONTO" : liquido ? "VALOR LÍQUIDO" : "VALOR DESCONTO";
            const std::tuple<const char *, const char *, double, double, Qt::Alignment> direita[] = {
                {"NCM / SH", "NCM", 0, 45, Qt::AlignHCenter},
                {"CST", "CST", 45, 71, Qt::AlignHCenter},
                {"CFOP", "CFOP", 71, 95, Qt::AlignHCenter},
                {"UNID.", "Unidade", 95, 124, Qt::AlignHCenter},
                {"QUANT.", "Quantidade", 124, 180, Qt::AlignRight},
                {"VALOR UNIT.", "ValorUnitario", 180, 244, Qt::AlignRight},
                {m_tituloTotal, liquido ? "vDesc" : "VProd", 244, 292, Qt::AlignRight},
                {m_tituloDesconto, liquido ? "ValorLiquido" : "vDesc", 292, 349, Qt::AlignRight},
                {"BASE CÁLC. ICMS", "vBC", 349, 408, Qt::AlignRight},
                {"VALOR I.C.M.S.", "vICMS", 408, 448, Qt::AlignRight},
                {"BASE CALC ICMS S.T.", "vBcST", 448, 500, Qt::AlignRight},
                {"VALOR ICMS S.T.", "vICMSST", 500, 542, Qt::AlignRight},
                {"VALOR I.P.I.", "vIPI", 542, 581, Qt::AlignRight},
                {"ALÍQ. ICMS", "pICMS", 581, 606, Qt::AlignRight},
                {"ALÍQ. IPI", "pIPI", 606, 634, Qt::AlignRight},
            };
            for (const auto &[titulo, campo, de, ate, a] : direita)
                colunas << Coluna{titulo, campo, esquerda + de, esquerda + ate, a};
            // Landscape positions are pixels of this page, not portrait design units.
            for (Coluna &c : colunas) {
                c.de = c.de * 740 / L;
                c.ate = c.ate * 740 / L;
            }
        }
        r.setDataSource(dm.DataSet(u"DadosProdutos"_s)->Fonte());
        // Called before the headings are added, so the stamp and the notice stand above them among
        // the column header bands.
        faixasDeEstado();
        Band &cab = r.addBand(BandKind::ColumnHeader, u"CabecalhoItens"_s, 34);
        tituloDeCaixa(cab, f, 0, u"DADOS DO PRODUTO / SERVIÇO"_s);
        cab.addBox({0, 12, L, 22});
        for (const Coluna &c : colunas) {
            // The first column needs no divider at its left, because the box already draws that
            // edge.
            if (c.de > 0)
                cab.addLine({x(c.de), 12}, {x(c.de), 34});
            cab.addMemo({x(c.de) + 1, 13, x(c.ate) - x(c.de) - 2, 20}, QString::fromUtf8(c.titulo))
                .setFont(f.legenda())
                .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        Band &item = r.addBand(BandKind::Detail, u"Itens"_s, 12);
        // A long description wraps and makes the row higher. The divider lines are only 12 high as
        // designed, so they must stretch with the band or the grid would show gaps beside wrapped
        // rows.
        item.setHeightMode(vx::report::HeightMode::Grow);
        for (const Coluna &c : colunas) {
            const QString campo = QString::fromLatin1(c.campo);
            vx::report::Label &l = item.addMemo({x(c.de) + 2, 1, x(c.ate) - x(c.de) - 4, 10});
            // Runs for each row while printing, when the context stands on the current record. The
            // field name is captured by value because the column list and this Montagem no longer
            // exist by then.
            l.setText([campo](const Context &ctx) { return limpar(ctx.value(campo).toString()); })
                .setFont(f.item())
                .setAlignment(c.alinhamento | Qt::AlignTop)
                .setName(u"Item"_s + campo);
            if (c.de > 0)
                item.addLine({x(c.de), 0}, {x(c.de), 12}).setStretchToBand(true);
        }
        // The rows have no box around them, so the two outer edges of the grid are drawn as lines
        // of their own.
        item.addLine({0, 0}, {0, 12}).setStretchToBand(true);
        item.addLine({L, 0}, {L, 12}).setStretchToBand(true);
        // Closes the grid with its bottom line after the last item. It must be added before the
        // additional data, which is also a summary band.
        Band &fim = r.addBand(BandKind::Summary, u"FimItens"_s, 2);
        fim.addLine({0, 0}, {L, 0});
    }

    // The stamp and the contingency notice, above the items of every page.
    void faixasDeEstado()
    {
        if (!m_marcas)
            return;
        if (!m_marcas->carimbo.isEmpty()) {
            Band &b = r.addBand(BandKind::ColumnHeader, u"rlbCanceladaDenegada"_s, 30);
            carimbo(b, QRectF(L / 2 - 150, 3, 300, 24), m_marcas->carimbo, fonte(12, true),
                    u"RLLCanceladaDenegada"_s);
        }
        if (m_marcas->avisoContingencia) {
            Band &b = r.addBand(BandKind::ColumnHeader, u"rlbAvisoContingencia"_s, 28);
            const QFont fAviso = fonte(12, true);
            // Heights follow the font's line height instead of fixed numbers: the notice takes its
            // line plus 2, and the small line starts 4 below that line height, so the two do not
            // overlap if the font changes.
            carimbo(b, QRectF(0, 1, L, alturaLinha(fAviso) + 2), m_marcas->textoAviso, fAviso,
                    u"rllAvisoContingencia"_s);
            const QFont fLinha = fonte(6);
            b.addLabel({0, alturaLinha(fAviso) + 4, L, alturaLinha(fLinha)}, m_marcas->linhaContingencia)
                .setFont(fLinha)
                .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
                .setName(u"rllContingencia"_s);
        }
    }

    // One box split into the complementary information and the room reserved for the tax
    // authority. The band grows with the text, so the box, the dividers and the rotated title are
    // set to stretch with it; a new vertical line here needs the same setting.
    void adicionais()
    {
        Band &b = r.addBand(BandKind::Summary, u"DadosAdicionais"_s, 120);
        b.setHeightMode(vx::report::HeightMode::Grow);
        // The banded landscape's title stands rotated in the box's left column.
        const double topo = m_marcas ? 2 : 17;
        const double e = m_marcas ? m_inicio : 0;
        if (m_marcas) {
            const auto *danfe = dynamic_cast<const TVIVoNFeDANFEClass *>(&dm.Owner());
            // In this method the option changes nothing but the title's wording.
            const bool expande = danfe && danfe->ExpandirDadosAdicionaisAuto;
            b.addLabel({1, topo + 2, 30, 96}, expande ? u"DADOS\nADIC."_s : u"DADOS\nADICIONAIS"_s)
                .setFont(f.titulo())
                .setRotation(90)
                .setAlignment(Qt::AlignCenter)
                .setName(u"TituloDadosAdicionais"_s)
                .setStretchToBand(true);
            b.addLine({e, topo}, {e, topo + 100}).setStretchToBand(true);
        } else {
            tituloDeCaixa(b, f, 4, u"DADOS ADICIONAIS"_s);
        }
        // With marks, the information takes 692 of 965 parts of the room right of the title
        // column: with L = 1078 that is 32 + 692 * 1046 / 965, about 782. Otherwise the divider
        // follows the portrait's position 500.
        const double wInfo = m_marcas ? e + 692 * (L - e) / 965 : x(500);
        vx::report::Box &caixa = b.addBox({0, topo, L, 100});
        caixa.setStretchToBand(true);
        b.addLabel({e + 3, topo + 1, wInfo - e - 6, 8}, u"INFORMAÇÕES COMPLEMENTARES"_s)
            .setFont(f.legenda())
            .setName(u"LegendaInformacoes"_s);
        b.addMemo({e + 3, topo + 10, wInfo - e - 6, 88}, t("InformacoesAdicionais", "OBS").trimmed())
            .setFont(f.informacoes())
            .setName(u"Observacoes"_s);
        b.addLine({wInfo, topo}, {wInfo, topo + 100}).setStretchToBand(true);
        b.addLabel({wInfo + 3, topo + 1, L - wInfo - 6, 8}, u"RESERVADO AO FISCO"_s).setFont(f.legenda());
        if (m_marcas && !m_marcas->homologacao.isEmpty())
            b.addLabel({0, topo + 45, L, 24}, m_marcas->homologacao)
                .setFont(fonte(14, true))
                .setColor(QColor(160, 160, 160))
                .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
                .setName(u"rllHomologacao"_s);
        // The two texts are joined as they stand, with no separator added between them.
        const QString sistema = t("Parametros", "Sistema") + t("Parametros", "Usuario");
        b.addLabel({0, topo + 102, L, 10}, sistema).setFont(fonte(6)).setAlignment(Qt::AlignRight).setName(u"Sistema"_s);
    }

    // The marks of the document's state across the items of every page.
    void marcas()
    {
        const QString marca = t("Parametros", "Mensagem0").trimmed();
        // With marks given, the dataset's message is left out, because faixasDeEstado() and the
        // other marks already show the document's state.
        if (marca.isEmpty() || m_marcas)
            return;
        Band &b = r.addBand(BandKind::Overlay, u"Marcas"_s, 120);
        // Over the item grid, behind its text, so that nothing printed is hidden.
        b.setOverlayTop(m_paisagem ? 560 : 700);
        b.addMemo({x(120), 0, L - x(240), 110}, marca)
            .setFont(fonte(20, true))
            .setColor(QColor(220, 60, 60, 120))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
            .setName(u"Mensagem0"_s);
    }

    // The stub as a strip along the side of page 1 (rotated texts and a
    // dotted cut line); there every other band is narrowed into the room
    // left beside it, and later pages give that room back to the boxes.
    void faixaDoCanhoto(bool aDireita)
    {
        constexpr double Canhoto = 57, Corte = 16;
        const double S = Canhoto + Corte;
        const vx::report::Margins mm = r.page().margins();
        // The height is worked out as L is in the constructor. With the default margins a
        // landscape page has 210 - 16 = 194 mm, about 733 pixels, so the strip is 731 high.
        const double H = std::floor(px(r.page().sizeMm().height() - mm.top - mm.bottom)) - 2;
        const double xCanhoto = aDireita ? L - Canhoto : 0;
        // The cut line runs through the middle of the 16 pixels between stub and boxes. With L =
        // 1078 a right-hand stub starts at 1021 with its cut at 1013, and a left-hand one ends at
        // 57 with its cut at 65.
        const double xCorte = aDireita ? L - S + Corte / 2 : Canhoto + Corte / 2;

        for (const auto &banda : r.bands()) {
            // Overlays keep their full width: the state message is meant to lie across the page
            // and is not one of the boxes to be squeezed.
            if (banda->kind() == BandKind::Overlay)
                continue;
            // The designed rectangles are remembered per control. Controls added to a band after
            // this point are not in the list and would keep their full width on page 1.
            QList<std::pair<vx::report::Control *, QRectF>> desenho;
            for (const auto &c : banda->controls())
                desenho.append({c.get(), c->rect()});
            // With L = 1078 the factor is 1005 / 1078, about 0.932. A right edge at 1078 lands on
            // 1005, and with the stub at the left the shift of 73 takes it back to 1078. Only x
            // and width change, so the designed heights and the vertical layout stay as they are.
            const double k = (L - S) / L;
            const double deslocamento = aDireita ? 0 : S;
            auto antes = banda->beforePrint();
            // Everything is captured by value, since this object is gone when the report prints.
            // Each rectangle is computed from the remembered design and not from the control's
            // present one, so repeated printing adds up no error and page 2 gets back the exact
            // original. The control pointers rely on the bands keeping their controls.
            banda->setBeforePrint([desenho, k, deslocamento, antes](vx::report::BandEvent &e) {
                const bool primeira = e.context.page() == 1;
                for (const auto &[c, rect] : desenho)
                    c->setRect(primeira ? QRectF(deslocamento + rect.x() * k, rect.y(), rect.width() * k, rect.height())
                                        : rect);
                // A handler already set on the band is kept and runs after the rectangles are in
                // place, so it sees the geometry of the page being printed.
                if (antes)
                    antes(e);
            });
        }

        // Added after the loop, so the strip itself is not narrowed. As an overlay from the top of
        // the page it takes no height from the other bands, and it is drawn in front of them.
        Band &b = r.addBand(BandKind::Overlay, u"Canhoto"_s, H);
        b.setFirstPageOnly().setOverlayTop(0).setBehindContent(false);
        b.addBox({xCanhoto, 0, Canhoto, H});
        b.addLine({xCorte, 0}, {xCorte, H}).setStyle(Qt::DotLine);
        const QFont fNumero = fonte(8, true);
        b.addLabel({xCanhoto + 2, 2, Canhoto - 4, 134},
                   u"NF-e Nº "_s + t("Identificacao", "NNF") + u" SÉRIE "_s + t("Identificacao", "Serie"))
            .setFont(fNumero)
            .setRotation(90)
            .setAlignment(Qt::AlignCenter)
            .setName(u"CanhotoNumero"_s);
        b.addLine({xCanhoto, 138}, {xCanhoto + Canhoto, 138});
        const QString recebemos = u"RECEBEMOS DE "_s + t("Emitente", "XNome") +
                                  u" OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO"_s;
        // Below the number box the strip is split lengthwise at 30: this text takes the left part,
        // date and signature the right one. Wrapping is on because the issuer's name and the
        // summary can exceed one line.
        b.addLabel({xCanhoto + 2, 140, 26, H - 142}, recebemos + u'\n' + t("Parametros", "ResumoCanhoto"))
            .setFont(f.legenda())
            .setWordWrap(true)
            .setRotation(90)
            .setName(u"CanhotoRecebemos"_s);
        b.addLine({xCanhoto + 30, 140}, {xCanhoto + 30, H});
        b.addLabel({xCanhoto + 32, H - 190, 23, 188}, u"DATA DE RECEBIMENTO"_s)
            .setFont(f.legenda())
            .setRotation(90)
            .setName(u"CanhotoData"_s);
        b.addLine({xCanhoto + 30, H - 192}, {xCanhoto + Canhoto, H - 192});
        // The signature field ends at 140 + H - 334 = H - 194, 2 pixels short of the line at H -
        // 192 that parts it from the date field.
        b.addLabel({xCanhoto + 32, 140, 23, H - 334}, u"IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"_s)
            .setFont(f.legenda())
            .setRotation(90)
            .setName(u"CanhotoAssinatura"_s);
    }

    const TVIVoNFeFRClass &dm;
    TFontesDANFe f;
    bool m_paisagem;
    bool m_exibeEAN;
    // Null means the built-in look. Otherwise it points to the caller's marks, which are read
    // while montar() runs.
    const TMarcasDANFe *m_marcas;
    vx::report::Report &r;
    double L = 740;
    double m_inicio = 0;
    const char *m_tituloTotal = "VALOR TOTAL";
    const char *m_tituloDesconto = "VALOR DESCONTO";
};

// The page is settled when the report is created, before Montagem measures it. No marks are
// passed, so the document's state comes from the Parametros dataset.
std::unique_ptr<vx::report::Report> montarDANFe(const TVIVoNFeFRClass &dm, bool paisagem)
{
    auto r = std::make_unique<vx::report::Report>(Montagem::pagina(dm.Owner(), paisagem), vx::report::Unit::Pixel96);
    Montagem(dm, *r, paisagem).montar();
    return r;
}

} // namespace

std::unique_ptr<vx::report::Report> DANFeRetrato(const TVIVoNFeFRClass &dm)
{
    return montarDANFe(dm, false);
}

std::unique_ptr<vx::report::Report> DANFePaisagem(const TVIVoNFeFRClass &dm)
{
    return montarDANFe(dm, true);
}

// Adds the bands to a report the caller owns and does not touch its page, which must already be
// landscape with its final margins, as PaginaDANFe() gives it. A second call on the same report
// would add the bands again. Code that later changes control rectangles should know that, with a
// side stub, they are reset at each printing of a band.
void MontarDANFePaisagem(const TVIVoNFeFRClass &dm, vx::report::Report &r, bool exibeEAN,
                         const TMarcasDANFe &marcas)
{
    Montagem(dm, r, true, exibeEAN, &marcas).montar();
}

// Lets a caller that creates its own report start from the same page and default margins as the
// built-in layouts.
vx::report::PageSetup PaginaDANFe(const TVIVoDFeReport &o, bool paisagem)
{
    return Montagem::pagina(o, paisagem);
}

} // namespace vx::nfe::modelos
