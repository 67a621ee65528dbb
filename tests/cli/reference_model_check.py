#!/usr/bin/env python3
"""logwer-check against a model of the rules written apart from it, on random folders.

Each seed makes a folder of small random logs (records with odd spacing, tabs, control bytes,
bytes from 0x80 up, every line end, Ctrl-Z, UTF-16) and random criteria, given either as options
or as a random logwer.ini (letter case, spacing, quotes, repeated and missing keys, booleans that
do not convert, dates that do not read back), runs logwer-check on it and compares _logwer.txt
byte for byte, and the exit status, with what the model says.
Usage: reference_model_check.py LOGWER_CHECK [SEEDS]   (run in the C locale: names sort by bytes)
"""
import os, random, subprocess, sys, shutil, tempfile

def trim(b):
    i=0
    while i<len(b) and b[i]<=32: i+=1
    j=len(b)
    while j>i and b[j-1]<=32: j-=1
    return b[i:j]

class Fields:
    def __init__(self, line):
        self.r = trim(line[4:])
    def pos(self):
        p = self.r.find(b' ')
        return p+1 if p>=0 else 0
    def peek(self):
        p=self.pos()
        return b'' if p==0 else trim(self.r[:p])
    def skip(self):
        p=self.pos()
        self.r = trim(self.r[p:]) if p>0 else self.r
    def peek_last(self):
        return self.peek() if self.pos()!=0 else trim(self.r)

def converts(t):
    z = t.find(b'\0')
    if z>=0: t=t[:z]
    i=0
    while i<len(t) and t[i]==32: i+=1
    t=t[i:]
    hexp=0
    if t[:1] in (b'$',b'x',b'X'): hexp=1
    elif t[:2] in (b'0x',b'0X'): hexp=2
    if hexp:
        d=t[hexp:]
        if not d or any(c not in b'0123456789abcdefABCDEF' for c in d): return False
        return int(d,16) <= 0xFFFFFFFF
    neg=False
    if t[:1] in (b'+',b'-'):
        neg = t[:1]==b'-'; t=t[1:]
    if not t or any(c not in b'0123456789' for c in t): return False
    v=int(t)
    return v <= (2147483648 if neg else 2147483647)

BANDS=['160M','80M','40M','20M','15M','10M','2M','70CM']
def band_ok(bands, f):
    n=len(f)
    a=lambda b: b in bands
    if n==3: return (f[:1]==b'1' and a('2M')) or (f[:1]==b'4' and a('70CM'))
    if n==4: return (f[:1]==b'1' and a('160M')) or (f[:1]==b'3' and a('80M')) or (f[:1]==b'7' and a('40M'))
    if n==5: return (f[:1]==b'1' and a('20M')) or (f[:2]==b'21' and a('15M')) or (f[:2]==b'28' and a('10M'))
    return False

def group_ok(kind, g):
    if kind=='none': return True
    if kind=='digits': return converts(g)
    up=bytes(c-32 if 97<=c<=122 else c for c in g)
    if kind=='letters': return all(65<=c<=90 for c in up)
    return any(65<=c<=90 for c in up) and any(48<=c<=57 for c in up)

M={k:v.encode('cp1250') for k,v in dict(band="Nieprawidłowe pasmo:",date="Nieprawidłowa data:",time="Nieprawidłowa godzina:",
 sr="Nieprawidłowy raport nadany:",sg="Nieprawidłowa grupa nadana:",rr="Nieprawidłowy raport odebrany:",rg="Nieprawidłowa grupa odebrana:").items()}

def check(c, line):
    f=Fields(line)
    if 'band' in c['rules'] and not band_ok(c['bands'], f.peek()): return M['band']
    f.skip(); f.skip()
    if 'date' in c['rules']:
        y,m,d=c['date']
        e=(b'20' if y<100 else b'')+str(y).encode()+b'-'+(b'0' if m<=9 else b'')+str(m).encode()+b'-'+(b'0' if d<10 else b'')+str(d).encode()
        if f.peek()!=e: return M['date']
    f.skip()
    if 'time' in c['rules']:
        t=f.peek()
        if t < c['start'] or t > c['end']: return M['time']
    f.skip(); f.skip()
    if 'reports' in c['rules']:
        r=f.peek()
        if len(r)>3 or not converts(r): return M['sr']
    f.skip()
    if 'sent-group' in c['rules'] and not group_ok(c['sk'], f.peek()): return M['sg']
    f.skip(); f.skip()
    if 'reports' in c['rules']:
        r=f.peek()
        if len(r)>3 or not converts(r): return M['rr']
    f.skip()
    if 'received-group' in c['rules']:
        g=f.peek_last()
        if not g or not group_ok(c['rk'], g): return M['rg']
    return None

def lines_of(data):
    if data[:2] in (b'\xff\xfe', b'\xfe\xff'):
        enc='utf-16-le' if data[:2]==b'\xff\xfe' else 'utf-16-be'
        body=data[2:]
        if len(body)%2: body=body[:-1]  # odd last byte -> '?'
        txt=body.decode(enc, errors='replace')
        out=bytearray()
        for ch in txt:
            try: out+=ch.encode('cp1250')
            except UnicodeEncodeError: out+=b'?'
        if len(data[2:])%2: out+=b'?'
        data=bytes(out)
    z=data.find(b'\x1a')
    if z>=0: data=data[:z]
    res=[]; i=0; n=len(data)
    while True:
        j=i
        while j<n and data[j] not in (13,10): j+=1
        res.append(data[i:j])
        if j<n and data[j]==13 and j+1<n and data[j+1]==10: j+=2
        elif j<n: j+=1
        i=j
        if i>=n: break
    return res

def model_report(folder, names, c):
    out=b''
    for name in names:
        low=name.lower()
        if b'.cbr' not in low and b'.log' not in low: continue
        data=open(os.path.join(folder, name.decode('utf-8','surrogateescape')),'rb').read()
        for line in lines_of(data):
            if line[:3]==b'QSO':
                m=check(c, line)
                if m:
                    out+=m+b'\r\n'+line+b'\r\n\r\n'; break
    return out

ALPH=[b' ',b' ',b' ',b'\t',b'\x00',b'\x01',b'\x1f',b'!',b'\x7f',b'\x80',b'\xa0',b'\xff',b'0',b'1',b'3',b'5',b'9',b'A',b'z',b'-',b'+',b'$',b'x']
def rand_field(rng):
    k=rng.random()
    if k<0.5:
        return rng.choice([b'3512',b'144',b'432',b'14025',b'21050',b'28400',b'7012',b'1810',b'599',b'59',b'5NN',b'001',b'A1',b'KR',b'$1F',b'x9',b'0x1',b'-5',b'+7',b'2147483648',b'2009-01-04',b'2024-03-16',b'1500',b'1659',b'1700',b'0000',b'CW',b'SP1ABC',b'',b'ab',b'12A'])
    return b''.join(rng.choice(ALPH) for _ in range(rng.randint(0,6)))

def rand_record(rng):
    sep=lambda: rng.choice([b' ',b' ',b'  ',b'\t',b' \t',b'   '])
    n=rng.randint(0,12)
    body=b''.join(rand_field(rng)+sep() for _ in range(n))
    head=rng.choice([b'QSO: ',b'QSO:',b'QSO ',b'QSOX',b'QSO:  ',b'qso: ',b' QSO: ',b'QSO'])
    return head+body

def rand_log(rng):
    ends=rng.choice([b'\r\n',b'\n',b'\r',None])
    lines=[]
    for _ in range(rng.randint(0,8)):
        r=rng.random()
        if r<0.7: lines.append(rand_record(rng))
        else: lines.append(rng.choice([b'START-OF-LOG: 3.0',b'CALLSIGN: SP1ABC',b'',b'END-OF-LOG:']))
    out=b''
    for l in lines:
        e=ends if ends else rng.choice([b'\r\n',b'\n',b'\r'])
        out+=l+e
    if rng.random()<0.2 and out: out=out[:-1]
    if rng.random()<0.05: out=out+b'\x1a'+b'QSO: 9999'
    if rng.random()<0.05:
        out=b'\xff\xfe'+out.decode('latin-1').encode('utf-16-le')
    return out

def rand_criteria(rng):
    rules=[r for r in ['date','time','band','reports','sent-group','received-group'] if rng.random()<0.6]
    bands=[b for b in BANDS if rng.random()<0.4]
    return dict(rules=rules, bands=bands, date=rng.choice([(2009,1,4),(2024,3,16),(2007,10,1)]),
        start=rng.choice([b'1500',b'0000',b'',b'1500 ',b'1659']), end=rng.choice([b'1659',b'2359',b'1500',b'']),
        sk=rng.choice(['digits','letters','digits-letters','none']), rk=rng.choice(['digits','letters','digits-letters','none']))


# --- logwer.ini: a random settings file and the criteria it holds -------------------------------

BOOLS=[(b'1',True),(b'0',False),(b'2',True),(b'yes',None),(b'',None),(b' 1 ',True),(b'"0"',False),
       (b'0x1',True),(b'$0',False),(b'-1',True),(b'1x',None)]
HOURS=[(b'1500',b'1500'),(b'0000',b'0000'),(b'"1500 "',b'1500 '),(b' 1659 ',b'1659'),(b'',b''),
       (b'2359',b'2359')]
DATES=[(b'01/04/09',(2009,1,4)),(b'3/16/24',(2024,3,16)),(b'10/01/07',(2007,10,1)),
       (b'1/4/2009',(2009,1,4)),(b'soon',None),(b'13/01/09',None),(b'02/30/09',None)]
RULE_KEYS=[('Data','date'),('Czas','time'),('Pasmo','band'),('Raporty','reports'),
           ('Kategoria','category'),('Grupa nadawana','sent-group'),('Grupa odebrana','received-group')]
KIND_KEYS=[('Cyfry','digits'),('Litery','letters'),('Cyfry/Litery','digits-letters')]

def any_case(rng, name):
    # Only ASCII letters have a case for the profile functions.
    return ''.join(ch if not ch.isascii() else ch.upper() if rng.random()<0.3 else
                   ch.lower() if rng.random()<0.3 else ch for ch in name).encode('cp1250')

def rand_settings(rng):
    """The bytes of a settings file, and the criteria Logwer reads from it."""
    import datetime
    c=dict(rules={'date','time','band','reports','sent-group'}, bands={'80M'}, date=(2007,10,1),
           start=b'1500', end=b'1659', sk='digits-letters', rk='digits-letters')
    sections=[]
    def section(name, pairs, apply):
        lines=[]
        for key, (value, meaning) in pairs:
            if rng.random()<0.15:
                continue
            pad=rng.choice([b'',b' ',b'\t'])
            lines.append(any_case(rng,key)+pad+b'='+pad+value)
            if rng.random()<0.05:
                lines.append(any_case(rng,key)+b'=0')
            apply(key, meaning)
        if rng.random()<0.1:
            lines.insert(0, b'; a comment')
        sections.append(b'['+any_case(rng,name)+b']\r\n'+b''.join(l+b'\r\n' for l in lines))
    def set_rule(key, on):
        rule=dict(RULE_KEYS)[key]
        if on is not None:
            (c['rules'].add if on else c['rules'].discard)(rule)
    section('Kryteria', [(k, rng.choice(BOOLS)) for k,_ in RULE_KEYS], set_rule)
    for name, field in (('Grupa nadawana','sk'),('Grupa odebrana','rk')):
        def set_kind(key, on, field=field):
            kind=dict(KIND_KEYS)[key]
            if on: c[field]=kind
            elif on is False and c[field]==kind: c[field]='none'
        section(name, [(k, rng.choice(BOOLS)) for k,_ in KIND_KEYS], set_kind)
    date=rng.choice(DATES); start=rng.choice(HOURS); end=rng.choice(HOURS)
    def set_param(key, meaning):
        if key=='Data':
            today=datetime.date.today()
            c['date']=meaning if meaning else (today.year,today.month,today.day)
        elif key=='Pocz\u0105tek': c['start']=meaning
        elif key=='Koniec': c['end']=meaning
        elif meaning is not None:
            (c['bands'].add if meaning else c['bands'].discard)(key)
    section('Parametry', [('Data',date),('Pocz\u0105tek',start),('Koniec',end)]+
            [(b, rng.choice(BOOLS)) for b in BANDS], set_param)
    rng.shuffle(sections)
    return b''.join(sections), c

def run(prog, seed, top):
    rng=random.Random(seed)
    folder=os.path.join(top, f'seed{seed}')
    os.makedirs(folder)
    names=[]
    for i in range(rng.randint(0,6)):
        name=rng.choice(['a','B','c','RESULTS','x'])+str(i)+rng.choice(['.log','.cbr','.LOG','.Cbr','.txt'])
        open(os.path.join(folder,name),'wb').write(rand_log(rng))
    if rng.random()<0.5:
        c=rand_criteria(rng)
        args=[prog,'--settings','/nonexistent','--rules',','.join(c['rules']) or 'none','--bands',','.join(c['bands']) or 'none',
              '--date','%04d-%02d-%02d'%c['date'],'--start='+c['start'].decode(),'--end='+c['end'].decode(),'--sent-kind',c['sk'],'--received-kind',c['rk'],folder]
    else:
        ini, c=rand_settings(rng)
        settings=os.path.join(top, f'seed{seed}.ini')
        open(settings,'wb').write(ini)
        args=[prog,'--settings',settings,folder]
    p=subprocess.run(args,capture_output=True)
    listing=sorted([n.encode() for n in os.listdir(folder) if n!='_logwer.txt' and n.lower().endswith(('.log','.cbr'))], key=lambda b:(b.lower(),b))
    want=model_report(folder, listing, c)
    got=open(os.path.join(folder,'_logwer.txt'),'rb').read()
    code=1 if want else 0
    if got!=want or p.returncode!=code:
        print('MISMATCH seed',seed, args, p.returncode, p.stderr[:200]); print(' want',want[:300]); print(' got ',got[:300]); return False
    shutil.rmtree(folder)
    return True

def main():
    prog=sys.argv[1]
    seeds=int(sys.argv[2]) if len(sys.argv)>2 else 500
    bad=0
    with tempfile.TemporaryDirectory(prefix='logwer-model-') as top:
        for seed in range(seeds):
            if not run(prog, seed, top):
                bad+=1
                if bad>3: break
    print(f'{seeds} random folders, {bad} reports differ from the model')
    return 1 if bad else 0

if __name__ == '__main__':
    sys.exit(main())
