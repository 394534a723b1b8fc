#pragma once

// The getter and setter pairs the ABRASF field tables of both layout
// generations write for their plain fields. Included where a table is
// defined, after its `C` context alias and its `comMarcador`, `LerDecimal`
// and `LerInteiro` are in scope; the file #undefs them when its table ends.

#define VX_TEXTO(campo)                                                                                           \
    [](const C &c) -> QVariant { return c.NFSe.campo; }, [](C &c, const QString &v) { c.NFSe.campo = v; }
#define VX_MARCADO(campo)                                                                                         \
    [](const C &c) -> QVariant { return comMarcador(c, c.NFSe.campo); },                                          \
        [](C &c, const QString &v) { c.NFSe.campo = v; }
#define VX_DIGITOS(campo)                                                                                         \
    [](const C &c) -> QVariant { return vx::TextFold::digitsOnly(c.NFSe.campo); },                                \
        [](C &c, const QString &v) { c.NFSe.campo = v; }
#define VX_DECIMAL(campo)                                                                                         \
    [](const C &c) -> QVariant { return QVariant::fromValue(c.NFSe.campo); },                                     \
        [](C &c, const QString &v) { c.NFSe.campo = LerDecimal(v); }
#define VX_INTEIRO(campo)                                                                                         \
    [](const C &c) -> QVariant { return c.NFSe.campo; }, [](C &c, const QString &v) { c.NFSe.campo = LerInteiro(v); }
#define VX_CODIGO(campo, Nome)                                                                                    \
    [](const C &c) -> QVariant { return c.Provedor.Nome##ToStr(c.NFSe.campo); },                                  \
        [](C &c, const QString &v) {                                                                              \
            bool ok = false;                                                                                      \
            const auto e = c.Provedor.StrTo##Nome(ok, v.trimmed());                                               \
            if (ok)                                                                                               \
                c.NFSe.campo = e;                                                                                 \
        }
